/*
 * Serves wave presets and sequences to a simulated instrument out of one map keyed by kind, bank
 * and number. The constructor hooks receive into the instrument, and from then on each matching
 * message either reads a record from the map or replaces one and is acknowledged. makeRecord
 * builds the bytes that fill stores for both kinds, so a test can compute the record it expects
 * without asking the instrument.
 */
#include "support/SimulatedWavePresets.h"

SimulatedWavePresets::SimulatedWavePresets (SimulatedInstrument& i) : instrument (i)
{
    // The handler holds a plain pointer to this object, so the instrument must not receive
    // messages after the object has gone.
    instrument.addHandler ([this] (auto& message, auto& replies) { return receive (message, replies); });
}

SimulatedWavePresets::Bytes SimulatedWavePresets::makeRecord (bool sequence, int bank, int number, const juce::String& name, int seed)
{
    const int size = sequence ? sequenceSize : presetSize;
    Bytes r { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, (juce::uint8) (sequence ? 0x0E : 0x06),
              (juce::uint8) bank, (juce::uint8) number, 0x00 };
    for (int k = 0; k < 16; ++k)
        r.add (k < name.length() ? (juce::uint8) name[k] : 0x20);
    // Contents begin at byte 29, after 13 head bytes and 16 name bytes, and leave the last two
    // places for the checksum and F7. The mask keeps them 7-bit: seed 3, bank 1, number 2 gives
    // 203 + 39 + 31 + 2 = 275 at byte 29, stored as 19.
    for (int i = 29; i < size - 2; ++i)
        r.add ((juce::uint8) ((i * 7 + seed * 13 + bank * 31 + number) & 0x7F));
    int sum = 0;
    // The checksum leaves out the head: in a preset it adds bytes 13 to 133 and lies at 134.
    for (int i = 13; i < size - 2; ++i)
        sum += r[i];
    r.add ((juce::uint8) (sum & 0x7F));
    r.add (0xF7);
    return r;
}

void SimulatedWavePresets::fill (int seed)
{
    for (bool sequence : { false, true })
        for (int bank = 0; bank < 2; ++bank)
            for (int number = 0; number < 100; ++number)
                records[{ sequence, bank, number }] = makeRecord (sequence, bank, number, (sequence ? "Seq " : "Pre ") + juce::String (bank * 100 + number), seed);
}

SimulatedWavePresets::Bytes SimulatedWavePresets::record (bool sequence, int bank, int number) const
{
    const auto found = records.find ({ sequence, bank, number });
    return found != records.end() ? found->second : Bytes();
}

bool SimulatedWavePresets::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();
    // The size is tested before any byte is read; 13 bytes also cover the selector, bank and
    // number read further down.
    if (! message.isSysEx() || size < 13 || b[5] != 0x01 || b[6] != 0x39 || b[8] != 0x74)
        return false;
    const int selector = b[9];
    if (selector != 0x05 && selector != 0x0D && selector != 0x06 && selector != 0x0E)
        return false;
    // Beyond the limit a message counts as handled but is neither answered nor stored.
    if (answerLimit >= 0 && answered >= answerLimit)
        return true;
    ++answered;

    const bool sequence = selector == 0x0D || selector == 0x0E;
    if (selector == 0x05 || selector == 0x0D)
    {
        // A position without a record gets no reply, yet it has counted towards answerLimit.
        const auto r = record (sequence, b[10], b[11]);
        if (! r.isEmpty())
            replies.push_back (juce::MidiMessage (r.getRawDataPointer(), r.size()));
        return true;
    }
    // Compared before counting, so refuseRecord counts from 0 and its default of -1 matches
    // nothing. A refused record still raises the count.
    const bool refused = recordsTaken == refuseRecord;
    ++recordsTaken;
    if (! refused)
        records[{ sequence, b[10], b[11] }] = Bytes (b, size);
    const juce::uint8 ack[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x12, b[10], b[11], (juce::uint8) (refused ? 0x00 : 0x01), 0xF7 };
    replies.push_back (juce::MidiMessage (ack, (int) sizeof (ack)));
    return true;
}
