/*
 * Keeps sample lists, bank tables and backup data as plain bytes and converts them to and from the
 * packed 7-bit form at the message boundary. Requests are counted and answered from the public
 * fields a test fills in. Messages that carry data are recorded, then answered with the next
 * scripted status. An accepted bank write replaces the stored table, so a later request for that
 * bank returns what was written.
 */
#include "support/SimulatedSampleMemory.h"

#include "samples/SampleController.h"

SimulatedSampleMemory::SimulatedSampleMemory (SimulatedInstrument& i, int record, int slots)
    : instrument (i), recordSize (record), slotCount (slots)
{
    instrument.addHandler ([this] (auto& message, auto& replies) { return receive (message, replies); });
}

SimulatedSampleMemory::Bytes SimulatedSampleMemory::reply (int selector, const Bytes& data) const
{
    Bytes payload { (juce::uint8) selector, 0x00, 0x00 };
    Bytes packed;
    // Packing turns each group of up to 7 bytes into 8, and the room is rounded up to whole
    // groups: 10 data bytes need 16. Empty data leaves just the selector and two zeros.
    packed.resize ((data.size() + 6) / 7 * 8);
    if (! data.isEmpty())
        SampleController::PackSysexData (data.begin(), packed.getRawDataPointer(), (juce::uint32) data.size());
    payload.addArray (packed);
    const auto m = instrument.frame (0x78, payload);
    return Bytes (m.getRawData(), m.getRawDataSize());
}

SimulatedSampleMemory::Bytes SimulatedSampleMemory::unpack (const Bytes& message)
{
    Bytes out;
    // Twelve bytes come before the packed data and F7 follows it. Less than one group of 8 gives
    // an empty result.
    const int packed = message.size() - 13;
    if (packed < 8)
        return out;
    out.resize (packed / 8 * 7);
    // The array is first sized for 7 bytes per group, then set to the count the unpacking reports.
    out.resize (SampleController::UnpackSysexData (message.begin() + 12, out.getRawDataPointer(), (juce::uint32) packed));
    return out;
}

SimulatedSampleMemory::Bytes SimulatedSampleMemory::makeTable (const std::vector<int>& numbers, const juce::String& name) const
{
    Bytes table;
    // The table gets its full size first because Array::set appends when the index is past the
    // end, which would put the later bytes in the wrong places.
    table.insertMultiple (0, 0, tableSize());
    const int at = recordSize == 16 ? 6 : 4;
    for (int s = 0; s < (int) numbers.size() && s < slotCount; ++s)
    {
        // Sample numbers are stored low byte first: 300 becomes 2C 01. Numbers beyond the last
        // slot are ignored.
        table.set (s * recordSize + at, (juce::uint8) (numbers[(size_t) s] & 0xFF));
        table.set (s * recordSize + at + 1, (juce::uint8) (numbers[(size_t) s] >> 8));
        table.set (s * recordSize, (juce::uint8) (0x20 + s)); // a byte that must travel back unchanged
    }
    // After the slot records come 128 two-byte entries, each holding its own index, then 16 name
    // bytes. These 256 + 16 bytes are the 272 in tableSize.
    for (int i = 0; i < 128; ++i)
        table.set (slotCount * recordSize + 2 * i, (juce::uint8) i);
    for (int k = 0; k < name.length() && k < 16; ++k)
        table.set (slotCount * recordSize + 256 + k, (juce::uint8) name[k]);
    return table;
}

int SimulatedSampleMemory::requests (int selector) const
{
    const auto found = requestCounts.find (selector);
    return found != requestCounts.end() ? found->second : 0;
}

bool SimulatedSampleMemory::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const int packet = instrument.packetOf (message);
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();
    if ((packet != 0x77 && packet != 0x78) || size < 11)
        return false;
    if (packet == 0x77)
        answerRequest (b[9], replies);
    else
        take (Bytes (b, size), replies);
    return true;
}

void SimulatedSampleMemory::answerRequest (int selector, std::vector<juce::MidiMessage>& replies)
{
    // Counted before the selector is examined, so requests that get no answer are included.
    ++requestCounts[selector];
    if (selector == 0x30)
    {
        Bytes data;
        for (auto& s : samples)
        {
            // Each record is 32 bytes: mark 4, depth 1, zeros 3, name 16, zeros 4 and length 4,
            // low byte first. A length of 4096 is sent as 00 10 00 00.
            for (juce::uint8 b : { 'S', 'M', 'P', 'H' })
                data.add (b);
            data.add ((juce::uint8) s.depth);
            data.insertMultiple (-1, 0, 3);
            for (int k = 0; k < 16; ++k)
                data.add ((juce::uint8) (k < s.name.length() ? s.name[k] : 0));
            data.insertMultiple (-1, 0, 4);
            for (int k = 0; k < 4; ++k)
                data.add ((juce::uint8) (s.length >> (8 * k)));
        }
        if (endMark)
            data.add (0x80);
        replies.push_back (midi (reply (0x30, data)));
    }
    else if (selector == 0x31 || selector == 0x32)
    {
        // Both parts answer under selector 31. An empty part sends nothing at all.
        for (auto& part : selector == 0x31 ? backupPart1 : backupPart2)
            replies.push_back (midi (reply (0x31, part)));
    }
    else if ((selector & 0xF0) == 0x40)
    {
        const int bank = selector & 0x0F;
        // The count check keeps a request from adding an empty entry to banks.
        auto table = banks.count (bank) != 0 ? banks[bank] : Bytes();
        if (table.isEmpty())
            table.insertMultiple (0, 0, tableSize());
        replies.push_back (midi (reply (selector, table)));
    }
}

void SimulatedSampleMemory::take (const Bytes& message, std::vector<juce::MidiMessage>& replies)
{
    taken.push_back (message);
    const int selector = message[9];
    int answer = status;
    // Each message uses up one scripted status, including a silent one. Once the queue is empty,
    // status applies.
    if (! statuses.empty())
    {
        answer = statuses.front();
        statuses.pop_front();
    }

    if (selector == 0x10)
        headers.push_back (unpack (message));
    else if (selector == 0x11)
        chunks.push_back (unpack (message));
    else if ((selector & 0xF0) == 0x40)
    {
        bankWrites.push_back (message);
        // Any other status, silent included, leaves the stored table as it was, though the write
        // is still recorded.
        if (answer == 0)
            banks[selector & 0x0F] = unpack (message);
    }
    else
        restored.push_back (message);

    if (answer != silent)
        replies.push_back (instrument.frame (0x01, { 0x78, (juce::uint8) answer }));
}
