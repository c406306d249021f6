/*
 * Handles the parameter messages of a simulated instrument through a handler registered with it. A
 * write changes the value table and is logged; a read is logged, then answered from the table
 * unless one of the fault counters silences or refuses it. Replies are built by replyFor as 16-bit
 * values, packed and wrapped in a frame of the instrument.
 */
#include "support/SimulatedKem27Parameters.h"

#include "devices/ToolPacking.h"

namespace
{
constexpr int parameterPacket = 0x50;
constexpr juce::uint8 readSelector = 0x1F, writeSelector = 0x0A, replySelector = 0x0C;

SimulatedKem27Parameters::Bytes packed (const SimulatedKem27Parameters::Bytes& bytes)
{
    SimulatedKem27Parameters::Bytes out;
    // Room for whole groups, 8 bytes out for every 7 begun (10 bytes in give 16), then cut to the
    // length PackSysexData returns.
    out.resize ((bytes.size() + 6) / 7 * 8);
    out.resize ((int) Zandorvik::Tool::PackSysexData (bytes.begin(), out.begin(), (juce::uint32) bytes.size()));
    return out;
}
} // namespace

SimulatedKem27Parameters::SimulatedKem27Parameters (SimulatedInstrument& synth, SimulatedDumpFile& store)
    : instrument (synth), files (store)
{
    // The handler keeps a bare this, so the object must stay alive and in place while the
    // instrument can receive.
    instrument.addHandler ([this] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& r) { return receive (m, r); });
}

void SimulatedKem27Parameters::setCurrentPatch (int patch, int bank)
{
    values[patchId] = patch;
    values[bankId] = bank;
}

void SimulatedKem27Parameters::setAtrophyNames (const juce::StringArray& names)
{
    Bytes text;
    for (auto& name : names)
        for (auto c : name)
            text.add ((juce::uint8) c);
    // Names have no separator between them: "AB" and "C" become 41 42 43 00 00 00 before packing.
    text.addArray ({ 0, 0, 0 });
    files.putFile ("Atrophy Names", packed (text));
}

juce::MidiMessage SimulatedKem27Parameters::replyFor (const std::vector<int>& replyValues) const
{
    Bytes data;
    for (auto v : replyValues)
    {
        // Low byte first, and only the low 16 bits: 300 goes out as 2C 01 before packing.
        data.add ((juce::uint8) (v & 0xFF));
        data.add ((juce::uint8) ((v >> 8) & 0xFF));
    }
    Bytes payload { replySelector, 0x00 };
    payload.addArray (packed (data));
    payload.add (0x00);
    return instrument.frame (parameterPacket, payload);
}

juce::MidiMessage SimulatedKem27Parameters::refusal() const
{
    const juce::uint8 nak[] = { 0xF0, 0x7E, 0x00, 0x7E, 0x00, 0xF7 };
    return juce::MidiMessage (nak, (int) sizeof (nak));
}

bool SimulatedKem27Parameters::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    if (instrument.packetOf (message) != parameterPacket)
        return false;
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();
    const int start = 9; // after F0 00 3B 6E, the model, 7F and 50
    if (size < start + 3 || b[start + 1] != 0x00)
        return false;

    if (b[start] == writeSelector && size >= start + 9)
    {
        // Numbers arrive as 7-bit groups, lowest first: 2C 02 is 44 + 2 * 128 = 300.
        const int id = b[start + 2] | (b[start + 3] << 7);
        const int value = b[start + 4] | (b[start + 5] << 7) | (b[start + 6] << 14);
        writes.emplace_back (id, value);
        values[id] = value;
        return true;
    }
    if (b[start] != readSelector)
        return false;

    std::vector<int> ids;
    // The third byte of each id record is skipped, and i + 3 < size keeps F7 out of the last
    // record.
    for (int i = start + 2; i + 3 < size; i += 3)
        ids.push_back (b[i] | (b[i + 1] << 7));
    // Logged before answering, so silenced and refused reads appear in reads too.
    reads.push_back (ids);
    answerRead (ids, replies);
    return true;
}

void SimulatedKem27Parameters::answerRead (const std::vector<int>& ids, std::vector<juce::MidiMessage>& replies)
{
    // Silence is checked first, so a silent read uses up neither a refusal nor the value limit.
    if (silentReads > 0)
    {
        --silentReads;
        return;
    }
    auto& refusals = ids.size() > 1 ? multiIdRefusals : singleIdRefusals;
    if (refusals > 0)
    {
        --refusals;
        replies.push_back (refusal());
        return;
    }

    std::vector<int> replyValues;
    for (auto id : ids)
        replyValues.push_back (values.count (id) > 0 ? values.at (id) : 0);
    if (nextReplyValueLimit >= 0 && (int) replyValues.size() > nextReplyValueLimit)
        replyValues.resize ((size_t) nextReplyValueLimit);
    // The limit holds for one answered read, even if that reply was short enough anyway.
    nextReplyValueLimit = -1;
    replies.push_back (replyFor (replyValues));
}
