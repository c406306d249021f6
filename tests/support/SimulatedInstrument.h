#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "devices/Device.h"
#include "platform/MidiVirtualPortSystem.h"

/** One registry model on virtual MIDI ports, answering the application as the instrument would.

    It answers the operation-mode query (02 -> 03), the firmware-version query (08 -> 09, and the
    fixed query of protocol-0 models with their version text), block reads (77 -> 78 from its
    memory) and block writes (78 -> acknowledgement 01). With rebootMs set it also acts out
    firmware updates (see below). Handlers added by a test are asked first, in the order added;
    every reply passes the injected faults.

        SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Kem 27"));
        synth.setFirmwareVersion (1, 2, 3);
        synth.setBlock ({ 0x7E, 0x03 }, settingsBytes);
        synth.inject (SimulatedInstrument::Fault::nak);           // the next reply is refused
        synth.inject ({ SimulatedInstrument::Fault::unplug, 1, 3 }); // gone instead of the 4th reply
        synth.addHandler ([&files] (auto& m, auto& r) { return files.receive (m, r); });

    Everything runs on the thread that sends to it (the message thread); what it sends reaches
    the application's input on the virtual ports' delivery thread.
*/
class SimulatedInstrument
{
public:
    using Bytes = juce::Array<juce::uint8>;
    /** Takes one message the application sent; true when it was handled, its replies appended. */
    using Handler = std::function<bool (const juce::MidiMessage&, std::vector<juce::MidiMessage>&)>;

    enum class Fault
    {
        drop,      ///< the reply is lost
        garble,    ///< the byte before F7 is altered
        duplicate, ///< the reply goes out twice
        delay,     ///< the reply goes out after delayMs on the test's clock (Scheduler)
        nak,       ///< a refusal instead: status 01 for an acknowledgement 01, else the universal NAK
        unplug     ///< the ports disappear instead of the reply
    };

    /** A fault for some of the coming replies: it lets `after` matching replies pass, then hits `times`. */
    struct FaultPlan
    {
        FaultPlan (Fault f, int timesToHit = 1, int repliesToPass = 0, int delay = 500,
                   std::function<bool (const juce::MidiMessage&)> filter = {})
            : fault (f), times (timesToHit), after (repliesToPass), delayMs (delay), appliesTo (std::move (filter))
        {
        }

        Fault fault;
        int times;
        int after;
        int delayMs;
        /** Only replies for which this is true count; all when empty. */
        std::function<bool (const juce::MidiMessage&)> appliesTo;
    };

    /** Plugs in at once, on one port of this name (default: the devicename) and identifier
        (default: "<20 + n>-0", an ALSA-style port of its own device), both directions. */
    SimulatedInstrument (MidiVirtualPortSystem& ports, Zandorvik::Device device, juce::String portName = {},
                         juce::String portIdentifier = {});
    ~SimulatedInstrument();

    void plugIn();
    void unplug();
    bool isPluggedIn() const;
    const juce::String& getPortName() const noexcept { return portName; }
    const juce::String& getPortIdentifier() const noexcept { return portIdentifier; }
    const Zandorvik::Device& getDevice() const noexcept { return device; }

    //==============================================================================
    // What it answers with
    void setFirmwareVersion (int major, int minor, int patch, int tag = 0);
    /** The operation mode of the mode reply: 00 normal, 10 calibration, 20 or 21 poly chain, 31 update mode. */
    int mode = 0;
    /** The text a protocol-0 model sends for the version: four fields, the version third. */
    juce::String protocol0VersionText() const;

    /** Number of address bytes that lead a block read (77) and a block write (78). */
    int addressLength = 2;
    void setBlock (const Bytes& address, const Bytes& data);
    /** The block at this address; empty when it has none. */
    Bytes getBlock (const Bytes& address) const;
    bool hasBlock (const Bytes& address) const;
    /** The status byte of the acknowledgement to a block write (0 accepted). */
    int writeStatus = 0;

    void addHandler (Handler handler);

    //==============================================================================
    // Firmware updates
    /** When 0 or more, a reboot request (03 30) or the protocol-0 model's update-mode request
        unplugs it, and it comes back this many ms later in its update mode (mode 31) on its
        "aliasindfu" port. In the update mode it acknowledges every firmware packet (packet byte
        0A or 0B) with 01, the packet's chip byte and a status; the protocol-0 model answers its
        7E 5A packets with 7E 5A 02, the chip byte and a status. -1: no updates. */
    int rebootMs = -1;
    /** The statuses for the coming firmware packets, one each; firmwareStatus once it is empty.
        A status below 0 sends no acknowledgement. */
    std::deque<int> firmwareStatuses;
    int firmwareStatus = 0;
    /** Protocol 0: the packet count at which it reports the image complete (status 0F); 0 never. */
    int firmwarePackets = 0;
    /** The firmware packets received in the update mode, in order. */
    std::vector<juce::MidiMessage> firmwareReceived;
    bool isInUpdateMode() const noexcept { return mode == 0x31; }
    /** Unplugs and comes back under another port name (and a new identifier). */
    void replugAs (const juce::String& name);

    //==============================================================================
    // Faults and sending
    void inject (FaultPlan plan);
    void inject (Fault fault, int times = 1, int after = 0) { inject (FaultPlan { fault, times, after }); }
    void clearFaults();

    /** Sends a reply, through the injected faults. */
    void reply (const juce::MidiMessage& message);
    /** Sends a reply with this fault, past the injected ones. */
    void replyWith (const juce::MidiMessage& message, const FaultPlan& fault);
    /** Sends a message of its own, past the faults. */
    void send (const juce::MidiMessage& message);

    /** A maker frame of this model: F0 00 3B 6E, model bytes, the device byte from protocol 3 on,
        packet, payload, F7. */
    juce::MidiMessage frame (int packet, const Bytes& payload = {}) const;
    /** The packet byte of a maker frame of this model, or -1. */
    int packetOf (const juce::MidiMessage& message) const;

    //==============================================================================
    // What it saw
    std::vector<juce::MidiMessage> received;
    /** Messages received that are maker frames of this model with this packet byte. */
    int countReceived (int packet) const;
    int repliesSent = 0;

private:
    void receive (const juce::MidiMessage& message);
    bool answerBuiltIn (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    bool answerFirmwareUpdate (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    void rebootIntoUpdateMode();
    int nextFirmwareStatus();
    const FaultPlan* takeFault (const juce::MidiMessage& message);
    juce::MidiMessage refusalFor (const juce::MidiMessage& message) const;
    int packetPosition() const noexcept { return device.protocol >= 3 ? 8 : 7; }
    juce::uint8 modelByte (int index) const;

    MidiVirtualPortSystem& ports;
    Zandorvik::Device device;
    juce::String portName, portIdentifier;
    int versionTag = 0, versionMajor = 1, versionMinor = 0, versionPatch = 0;
    std::map<std::vector<juce::uint8>, Bytes> blocks;
    std::vector<Handler> handlers;
    std::vector<FaultPlan> faults;
    /** Delayed replies hold a weak pointer to this, so an instrument gone meanwhile sends nothing. */
    std::shared_ptr<SimulatedInstrument*> self = std::make_shared<SimulatedInstrument*> (this);
};
