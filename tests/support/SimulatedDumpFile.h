#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <functional>
#include <map>
#include <vector>

class SimulatedInstrument;

/** The dump-file side of the simulated instrument, with a file store of its own.

    It answers both directions of the handshake: a write (header, data packets, EOF from the
    application) is acknowledged message by message and stored when its EOF arrives; a read
    request is answered with header, data packets and EOF from the store, unanswered.

        SimulatedDumpFile files ({ 0x00, 0x01, 0x3E }, false);
        files.attachTo (synth);
        files.putFile ("Globals", bytes);
        files.refuseNext (2, 0x7C);        // the next two acknowledgements become WAITs
        synth.inject ({ SimulatedInstrument::Fault::garble, 1, 0, 0, SimulatedDumpFile::isDataPacket });
        synth.inject ({ SimulatedInstrument::Fault::delay, 1, 0, 20, SimulatedDumpFile::isDataPacketNumber (2) });
        files.onReadAnswered = [&] (const juce::String& name) { synth.clearFaults(); ... }; // aim at one read
*/
class SimulatedDumpFile
{
public:
    using Bytes = juce::Array<juce::uint8>;

    /** A file as stored: the bytes of its data packets and the size its header carried. */
    struct StoredFile
    {
        Bytes data;
        juce::uint32 declaredSize = 0;
        /** Every data packet had a matching check byte and an expected counter. */
        bool intact = true;
    };

    /** The model bytes it answers for; firmwareTail: headers and requests end with three
        firmware bytes (every model but the "Kem 27"). */
    SimulatedDumpFile (std::array<juce::uint8, 3> model, bool firmwareTail);

    /** Takes one message the application sent. True when it belonged to the handshake;
        the replies, in order, are appended. */
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);

    //==============================================================================
    // The store, by trimmed name
    void putFile (const juce::String& name, const Bytes& data, juce::uint32 declaredSize);
    void putFile (const juce::String& name, const Bytes& data) { putFile (name, data, (juce::uint32) data.size()); }
    const StoredFile* findFile (const juce::String& name) const;
    std::map<juce::String, StoredFile> files;

    //==============================================================================
    // Switches of the handshake; drops, duplicates, garbling, delays and unplugging are the
    // instrument's faults (SimulatedInstrument::inject), aimed with the predicates below.
    /** The next acknowledgements to a write become this refusal (NAK 7E, or WAIT 7C). */
    void refuseNext (int count, juce::uint8 subId = 0x7E) { refusals += count; refusalSubId = subId; }
    /** Writes of these (trimmed) names are refused with a NAK at every header. */
    juce::StringArray refusedWrites;
    /** The next read requests are refused with a NAK. */
    void refuseNextReads (int count) { readRefusals += count; }
    /** A read of a file it does not have is answered with an ACK ("nothing to send") instead of a NAK. */
    bool acknowledgeMissingReads = false;
    /** Called with the trimmed name of every read request before the store is asked, so that a
        file made on demand (a name list) can be put in first. */
    std::function<void (const juce::String& name)> onReadRequested;
    /** Called with the trimmed name of a stored file just before its header, packets and EOF go
        out, so that faults injected here hit the replies of this one read. */
    std::function<void (const juce::String& name)> onReadAnswered;

    /** Plugs this in as a handler of the instrument, asked before its built-in answers. */
    void attachTo (SimulatedInstrument& instrument);

    static bool isDataPacket (const juce::MidiMessage& message);
    /** The instrument's header of a file it sends (dump-file frame type 01). */
    static bool isHeader (const juce::MidiMessage& message);
    /** A filter for the data packet that carries this counter. */
    static std::function<bool (const juce::MidiMessage&)> isDataPacketNumber (int counter);
    static bool isAcknowledgement (const juce::MidiMessage& message);
    static bool isEndOfFile (const juce::MidiMessage& message);

    //==============================================================================
    // What it saw
    int headersReceived = 0;
    int packetsReceived = 0;
    int eofsReceived = 0;
    int readRequestsReceived = 0;
    /** Packet counters of the write in progress, in order of arrival. */
    std::vector<int> counters;

private:
    struct IncomingWrite
    {
        juce::String name;
        StoredFile file;
        int expectedCounter = 0;
        bool active = false;
    };

    juce::MidiMessage frame (const Bytes& payload) const;
    juce::MidiMessage universal (juce::uint8 subId) const;
    void answerWrite (std::vector<juce::MidiMessage>& replies);
    bool takeHeader (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies);
    void takeDataPacket (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies);
    void takeReadRequest (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies);
    juce::String nameFrom (const juce::uint8* bytes, int count) const;

    std::array<juce::uint8, 3> model;
    bool firmwareTail;
    IncomingWrite incoming;
    int refusals = 0, readRefusals = 0;
    juce::uint8 refusalSubId = 0x7E;
};
