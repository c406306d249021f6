#pragma once

#include <deque>
#include <map>

#include "support/SimulatedInstrument.h"

/** Teaches a simulated sample drum machine its sample memory: it answers the sample-info request
    (77 30) with its samples as "SMPH" records, the backup requests (77 31, 77 32) with the
    messages of each part, and a bank-table request (77 4x) with that bank's table; every 78
    message it takes (upload header 78 10, chunk 78 11, bank write 78 4x, restore message) gets a
    status reply 01, from `statuses` while it has some, else `status`.

        SimulatedSampleMemory memory (drum);
        memory.samples = { { "KICK", 16, 4096 } };
        memory.statuses = { 0, 8 };   // header accepted, then "already exists"
        memory.statuses = { 0, silent }; // the first chunk is not answered
*/
class SimulatedSampleMemory
{
public:
    using Bytes = juce::Array<juce::uint8>;

    /** A status that sends no reply. */
    static constexpr int silent = -1;

    struct Sample
    {
        juce::String name;
        int depth = 16;
        juce::uint32 length = 0;
    };

    /** Record size of the bank tables (16 or 14) and slot count of the model. */
    SimulatedSampleMemory (SimulatedInstrument& instrument, int recordSize = 16, int slotCount = 16);

    std::vector<Sample> samples;
    /** Sends the 0x80 end mark after the last record. */
    bool endMark = true;
    /** The unpacked bank tables by bank; a bank without one answers zeros. */
    std::map<int, Bytes> banks;
    int tableSize() const { return slotCount * recordSize + 272; }
    /** A table whose slot s holds sample number numbers[s] and whose name is name. */
    Bytes makeTable (const std::vector<int>& numbers, const juce::String& name) const;

    /** The data of each backup message of part 1 (77 31) and part 2 (77 32), sent as 78 31. */
    std::vector<Bytes> backupPart1, backupPart2;

    std::deque<int> statuses;
    int status = 0;

    //==============================================================================
    // What it took
    /** Every 78 message, F0 to F7, in order. */
    std::vector<Bytes> taken;
    /** The unpacked info block of each upload header. */
    std::vector<Bytes> headers;
    /** The unpacked data of each sample chunk. */
    std::vector<Bytes> chunks;
    /** The bank writes (78 4x), F0 to F7. */
    std::vector<Bytes> bankWrites;
    /** The other 78 messages (restore), F0 to F7. */
    std::vector<Bytes> restored;
    int requests (int selector) const;

    /** A 78 reply of this model: selector, 00 00, the data packed, F7. */
    Bytes reply (int selector, const Bytes& data) const;
    static Bytes unpack (const Bytes& message);

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    void answerRequest (int selector, std::vector<juce::MidiMessage>& replies);
    void take (const Bytes& message, std::vector<juce::MidiMessage>& replies);
    juce::MidiMessage midi (const Bytes& bytes) const { return juce::MidiMessage (bytes.begin(), bytes.size()); }

    SimulatedInstrument& instrument;
    int recordSize, slotCount;
    std::map<int, int> requestCounts;
};
