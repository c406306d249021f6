/*
 * Acts as a MIDI device on a virtual port. Each message reaching the port goes to receive, which
 * records it and offers it to the added handlers, then to the firmware update and last to the
 * built-in answers. Replies are collected first and then pass one by one through the fault plans
 * on their way to send. Port callbacks and delayed work hold only a weak pointer to `self`, so
 * they do nothing once the instrument is gone.
 */
#include "support/SimulatedInstrument.h"

#include "core/Scheduler.h"

namespace
{
const juce::uint8 protocol0VersionQuery[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x70, 0x00, 0x00, 0x00, 0x02, 0x31, 0xF7 };
const juce::uint8 protocol0UpdateRequest[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x7E, 0x5A, 0x01, 0x00, 0xF7 };
const juce::uint8 protocol0UpdateHeader[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x7E, 0x5A };

std::vector<juce::uint8> toKey (const juce::uint8* bytes, int count)
{
    return std::vector<juce::uint8> (bytes, bytes + count);
}

juce::MidiMessage sysex (const std::vector<juce::uint8>& bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

// Shared by all instruments, so those without a given identifier get different ones: "20-0", then
// "21-0".
int nextClient = 20;
} // namespace

// portName may be read from `device`, so the class must declare `device` before it; members are
// initialised in order of declaration.
SimulatedInstrument::SimulatedInstrument (MidiVirtualPortSystem& virtualPorts, Zandorvik::Device record,
                                          juce::String name, juce::String identifier)
    : ports (virtualPorts),
      device (std::move (record)),
      portName (name.isNotEmpty() ? name : device.devicename),
      portIdentifier (identifier.isNotEmpty() ? identifier : juce::String (nextClient++) + "-0")
{
    plugIn();
}

SimulatedInstrument::~SimulatedInstrument()
{
    unplug();
}

void SimulatedInstrument::plugIn()
{
    if (isPluggedIn())
        return;
    ports.addPort ({ portName, portIdentifier });
    // The weak pointer is locked for each message, so a message that arrives after destruction is
    // ignored.
    ports.setPortReceiver (portIdentifier, [target = std::weak_ptr<SimulatedInstrument*> (self)] (const juce::MidiMessage& m)
    {
        if (auto alive = target.lock())
            (*alive)->receive (m);
    });
}

void SimulatedInstrument::unplug()
{
    ports.removePort (portIdentifier);
}

bool SimulatedInstrument::isPluggedIn() const
{
    return ports.hasPort (portIdentifier);
}

// The old port has to go first, while portIdentifier still names it. The fresh identifier makes
// the instrument come back as a different port, even under the same name.
void SimulatedInstrument::replugAs (const juce::String& name)
{
    unplug();
    portName = name;
    portIdentifier = juce::String (nextClient++) + "-0";
    plugIn();
}

// The mode changes at once, but the port stays away for rebootMs and then returns under the
// update-mode name.
void SimulatedInstrument::rebootIntoUpdateMode()
{
    unplug();
    mode = 0x31;
    Scheduler::get().callAfterDelay (rebootMs, [target = std::weak_ptr<SimulatedInstrument*> (self)]
    {
        if (auto alive = target.lock())
            (*alive)->replugAs ((*alive)->device.aliasindfu);
    });
}

// Queued statuses are used up first, one per call; after that firmwareStatus applies to every
// packet. Callers take a negative status as no reply at all.
int SimulatedInstrument::nextFirmwareStatus()
{
    if (firmwareStatuses.empty())
        return firmwareStatus;
    const int status = firmwareStatuses.front();
    firmwareStatuses.pop_front();
    return status;
}

// True means the message is claimed, even when no reply is added; false passes it on to the
// built-in answers.
bool SimulatedInstrument::answerFirmwareUpdate (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();
    // The length test demands at least 11 bytes, which is the size of the update request and makes
    // b[9] readable below.
    const bool protocol0Frame = device.protocol == 0 && size > (int) sizeof (protocol0UpdateHeader) + 2
                             && std::equal (protocol0UpdateHeader, protocol0UpdateHeader + sizeof (protocol0UpdateHeader), b);

    if (protocol0Frame && size == (int) sizeof (protocol0UpdateRequest) && std::equal (b, b + size, protocol0UpdateRequest))
    {
        // A repeated request during update mode is claimed without a second reboot.
        if (! isInUpdateMode())
            rebootIntoUpdateMode();
        return true;
    }
    const int packet = packetOf (message);
    // The length test makes sure that the byte after the packet number is payload and not the
    // closing F7.
    if (packet == 0x03 && size > packetPosition() + 2 && b[packetPosition() + 1] == 0x30)
    {
        rebootIntoUpdateMode();
        return true;
    }
    // Firmware packets count only in update mode; before that they fall through to the built-in
    // answers.
    if (! isInUpdateMode())
        return false;

    if (protocol0Frame)
    {
        firmwareReceived.push_back (message);
        // With firmwarePackets at 3, two packets get their status from nextFirmwareStatus and the
        // third gets 0x0F, leaving the queue alone. Packets answered with an error count too. At
        // zero or below, completion never comes by itself.
        const bool complete = firmwarePackets > 0 && (int) firmwareReceived.size() >= firmwarePackets;
        const int status = complete ? 0x0F : nextFirmwareStatus();
        if (status >= 0)
            replies.push_back (sysex ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x7E, 0x5A, 0x02, b[9], (juce::uint8) status, 0xF7 }));
        return true;
    }
    if ((packet == 0x0A || packet == 0x0B) && size > packetPosition() + 2)
    {
        firmwareReceived.push_back (message);
        const int status = nextFirmwareStatus();
        // The reply repeats the first payload byte, so the sender can match it to its packet. This
        // branch has no completion count; a final status must come from the queue or
        // firmwareStatus.
        if (status >= 0)
            replies.push_back (frame (0x01, { b[packetPosition() + 1], (juce::uint8) status }));
        return true;
    }
    return false;
}

void SimulatedInstrument::setFirmwareVersion (int major, int minor, int patch, int tag)
{
    versionMajor = major;
    versionMinor = minor;
    versionPatch = patch;
    versionTag = tag;
}

juce::String SimulatedInstrument::protocol0VersionText() const
{
    return device.devicename + ",APP," + juce::String (versionMajor) + "." + juce::String (versionMinor) + "."
         + juce::String (versionPatch) + ",0";
}

// The built-in read looks up exactly addressLength bytes, so a block stored under a shorter or
// longer address is not found by it.
void SimulatedInstrument::setBlock (const Bytes& address, const Bytes& data)
{
    blocks[toKey (address.begin(), address.size())] = data;
}

// An empty result can also be a block stored empty; hasBlock tells the two apart.
SimulatedInstrument::Bytes SimulatedInstrument::getBlock (const Bytes& address) const
{
    auto it = blocks.find (toKey (address.begin(), address.size()));
    return it != blocks.end() ? it->second : Bytes();
}

bool SimulatedInstrument::hasBlock (const Bytes& address) const
{
    return blocks.count (toKey (address.begin(), address.size())) > 0;
}

// Handlers are asked in the order they were added, and the first to return true ends the search.
void SimulatedInstrument::addHandler (Handler handler)
{
    handlers.push_back (std::move (handler));
}

void SimulatedInstrument::inject (FaultPlan plan)
{
    faults.push_back (std::move (plan));
}

void SimulatedInstrument::clearFaults()
{
    faults.clear();
}

// Model ids shorter than three bytes are filled up with zeros: an id of just 12 is sent as 12 00
// 00.
juce::uint8 SimulatedInstrument::modelByte (int index) const
{
    return (juce::uint8) (index < device.modelid.size() ? device.modelid[index] : 0);
}

// Wraps a bare payload; callers leave out the closing F7. From protocol 3 on, an extra byte stands
// before the packet number, 7F for three of the models and 00 for the rest.
juce::MidiMessage SimulatedInstrument::frame (int packet, const Bytes& payload) const
{
    std::vector<juce::uint8> bytes { 0xF0, 0x00, 0x3B, 0x6E, modelByte (0), modelByte (1), modelByte (2) };
    if (device.protocol >= 3)
    {
        const bool extendedId = modelByte (1) == 0x01
                             && (modelByte (2) == 0x21 || modelByte (2) == 0x3A || modelByte (2) == 0x3E);
        bytes.push_back (extendedId ? 0x7F : 0x00);
    }
    bytes.push_back ((juce::uint8) packet);
    bytes.insert (bytes.end(), payload.begin(), payload.end());
    bytes.push_back (0xF7);
    return sysex (bytes);
}

// Gives -1 for anything but a frame with this model's bytes, which no real packet number can
// equal. The extra byte of protocol 3 and up is not compared.
int SimulatedInstrument::packetOf (const juce::MidiMessage& message) const
{
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();
    const int e = packetPosition();
    if (size <= e + 1 || b[0] != 0xF0 || b[1] != 0x00 || b[2] != 0x3B || b[3] != 0x6E || b[4] != modelByte (0)
        || b[5] != modelByte (1) || b[6] != modelByte (2))
        return -1;
    return b[e];
}

int SimulatedInstrument::countReceived (int packet) const
{
    return (int) std::count_if (received.begin(), received.end(),
                                [&] (const juce::MidiMessage& m) { return packetOf (m) == packet; });
}

void SimulatedInstrument::receive (const juce::MidiMessage& message)
{
    received.push_back (message);

    std::vector<juce::MidiMessage> replies;
    bool handled = false;
    // The assignment inside the condition is intended. Replies added by a handler that then
    // returns false are kept and go out along with the later answers.
    for (auto& handler : handlers)
        if ((handled = handler (message, replies)))
            break;
    // A negative rebootMs switches the firmware update off, and its messages go straight to the
    // built-in answers.
    if (! handled && ! (rebootMs >= 0 && answerFirmwareUpdate (message, replies)))
        answerBuiltIn (message, replies);

    // Faults are looked up only now, so a plan that a handler injects or clears already affects
    // the replies to this same message.
    for (auto& r : replies)
        reply (r);
}

bool SimulatedInstrument::answerBuiltIn (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();

    if (device.protocol == 0 && size == (int) sizeof (protocol0VersionQuery)
        && std::equal (b, b + size, protocol0VersionQuery))
    {
        // Each character as two bytes of four bits, then two bytes the application skips.
        std::vector<juce::uint8> bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x71, 0x00 };
        // The letter A, 0x41, goes out as 04 01.
        for (auto c : protocol0VersionText())
        {
            bytes.push_back ((juce::uint8) ((c >> 4) & 0x0F));
            bytes.push_back ((juce::uint8) (c & 0x0F));
        }
        bytes.insert (bytes.end(), { 0x00, 0x00, 0xF7 });
        replies.push_back (sysex (bytes));
        return true;
    }

    const int packet = packetOf (message);
    const int payloadStart = packetPosition() + 1;
    const auto* payload = b + payloadStart;
    const int payloadSize = size - payloadStart - 1;

    switch (packet)
    {
        case 0x02:
            replies.push_back (frame (0x03, { (juce::uint8) mode }));
            return true;

        case 0x08:
            replies.push_back (frame (0x09, { (juce::uint8) versionTag, (juce::uint8) versionMajor,
                                              (juce::uint8) versionMinor, (juce::uint8) versionPatch }));
            return true;

        case 0x77:
        {
            if (payloadSize < addressLength)
                return false;
            auto it = blocks.find (toKey (payload, addressLength));
            if (it == blocks.end())
                return false;
            // The reply puts the address in front of the data, the same layout that a block write
            // uses.
            Bytes data (payload, addressLength);
            data.addArray (it->second);
            replies.push_back (frame (0x78, data));
            return true;
        }

        case 0x78:
        {
            if (payloadSize < addressLength)
                return false;
            // Everything after the address becomes the block, replacing an earlier one. It is
            // stored even when writeStatus reports an error.
            blocks[toKey (payload, addressLength)] = Bytes (payload + addressLength, payloadSize - addressLength);
            replies.push_back (frame (0x01, { 0x00, (juce::uint8) writeStatus }));
            return true;
        }

        default:
            return false;
    }
}

// The first matching plan that is due, in order of injection, is chosen and loses one of its
// times. Matching plans still waiting count down on each message, whether or not another was
// chosen: after 2 and times 1 lets two messages pass and hits the third. A due plan that was not
// chosen keeps its times. The pointer leads into `faults`, so it must be used before plans are
// added or cleared.
const SimulatedInstrument::FaultPlan* SimulatedInstrument::takeFault (const juce::MidiMessage& message)
{
    const FaultPlan* chosen = nullptr;
    for (auto& plan : faults)
    {
        if (plan.times <= 0 || (plan.appliesTo && ! plan.appliesTo (message)))
            continue;
        if (plan.after > 0)
            --plan.after;
        else if (chosen == nullptr)
        {
            --plan.times;
            chosen = &plan;
        }
    }
    return chosen;
}

// An acknowledgement of the 01 kind is turned into the same packet with a failing status; other
// replies become a universal NAK.
juce::MidiMessage SimulatedInstrument::refusalFor (const juce::MidiMessage& message) const
{
    if (packetOf (message) == 0x01)
        return frame (0x01, { 0x00, 0x01 });
    return sysex ({ 0xF0, 0x7E, 0x00, 0x7E, 0x00, 0xF7 });
}

void SimulatedInstrument::reply (const juce::MidiMessage& message)
{
    const auto* plan = takeFault (message);
    if (plan == nullptr)
        send (message);
    else
        replyWith (message, *plan);
}

void SimulatedInstrument::replyWith (const juce::MidiMessage& message, const FaultPlan& plan)
{
    switch (plan.fault)
    {
        case Fault::drop:
            break;

        case Fault::garble:
        {
            std::vector<juce::uint8> bytes (message.getRawData(), message.getRawData() + message.getRawDataSize());
            // Flips the lowest bit of the byte before F7, so the frame stays valid sysex and only
            // its content is wrong. In a dump-file data packet that byte is the check byte.
            if (bytes.size() >= 3)
                bytes[bytes.size() - 2] ^= 0x01;
            send (sysex (bytes));
            break;
        }

        case Fault::duplicate:
            send (message);
            send (message);
            break;

        case Fault::delay:
            // The message is captured by copy, as the original is gone by then. It goes directly
            // to send and meets no second fault; replies sent meanwhile overtake it.
            Scheduler::get().callAfterDelay (plan.delayMs, [target = std::weak_ptr<SimulatedInstrument*> (self), message]
            {
                if (auto alive = target.lock())
                    (*alive)->send (message);
            });
            break;

        case Fault::nak:
            send (refusalFor (message));
            break;

        case Fault::unplug:
            unplug();
            break;
    }
}

void SimulatedInstrument::send (const juce::MidiMessage& message)
{
    // Counts what is handed to the port: a duplicated reply counts twice, a dropped one not at
    // all.
    ++repliesSent;
    ports.sendFromPort (portIdentifier, message);
}
