/*
 * Answers settings requests out of `settings` and puts written blocks back into it, through a
 * handler that the constructor registers with the instrument. The "Globals" file takes a separate
 * path: it lies packed in the dump-file store, and nothing here carries changes between it and
 * `settings`. Messages that receive declines go on to the instrument's later handlers and built-in
 * answers.
 */
#include "support/SimulatedGlobalSettings.h"

#include "devices/ToolPacking.h"

namespace
{
constexpr int entireSettingsRequest = 0x75, entireSettingsReply = 0x76;
constexpr int blockRead = 0x77, blockWrite = 0x78, factoryReset = 0x7D;
constexpr int settingsSelector = 0x03;
const juce::uint8 blockSelectors[] = { 0x74, 0x7E };
constexpr int ornaValues = 20;
const char* const globalsName = "Globals";

bool isBlockSelector (const juce::uint8* payload, int size)
{
    return size >= 2 && payload[1] == settingsSelector
        && std::find (std::begin (blockSelectors), std::end (blockSelectors), payload[0]) != std::end (blockSelectors);
}
} // namespace

SimulatedGlobalSettings::SimulatedGlobalSettings (SimulatedInstrument& synth, SimulatedDumpFile* store)
    : instrument (synth), files (store)
{
    // The handler keeps a bare `this`, so this object must outlive the instrument's use of it.
    instrument.addHandler ([this] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& r) { return receive (m, r); });
}

SimulatedGlobalSettings::Bytes SimulatedGlobalSettings::packed (const Bytes& bytes)
{
    Bytes out;
    // Room is made for whole groups of eight per seven bytes, rounded up: 10 bytes get 16. The
    // second resize cuts this to the length the packer reports.
    out.resize ((bytes.size() + 6) / 7 * 8);
    out.resize (Zandorvik::Tool::PackSysexData (bytes.begin(), out.begin(), (juce::uint32) bytes.size()));
    return out;
}

SimulatedGlobalSettings::Bytes SimulatedGlobalSettings::unpacked (const Bytes& bytes)
{
    Bytes out;
    out.resize (bytes.size() / 8 * 7);
    out.resize (Zandorvik::Tool::UnpackSysexData (bytes.begin(), out.begin(), (juce::uint32) bytes.size()));
    return out;
}

void SimulatedGlobalSettings::setGlobalsFile (const Bytes& block)
{
    if (files != nullptr)
        files->putFile (globalsName, packed (block));
}

SimulatedGlobalSettings::Bytes SimulatedGlobalSettings::writtenGlobals() const
{
    const auto* file = files != nullptr ? files->findFile (globalsName) : nullptr;
    if (file == nullptr)
        return {};
    // The packing pads the last group; the header's size says where the file ends.
    auto bytes = unpacked (file->data);
    // With 14 unpacked bytes and a declared size of 10, the last four go. A declared size beyond
    // the data changes nothing.
    if ((int) file->declaredSize < bytes.size())
        bytes.resize ((int) file->declaredSize);
    return bytes;
}

juce::uint32 SimulatedGlobalSettings::writtenGlobalsDeclaredSize() const
{
    const auto* file = files != nullptr ? files->findFile (globalsName) : nullptr;
    // Zero can mean no store, no such file or a file declared empty.
    return file != nullptr ? file->declaredSize : 0;
}

bool SimulatedGlobalSettings::isOrna() const
{
    const auto& id = instrument.getDevice().modelid;
    return id.size() == 3 && id[0] == 0x00 && id[1] == 0x01 && id[2] == 0x39;
}

bool SimulatedGlobalSettings::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const int packet = instrument.packetOf (message);
    if (packet < 0)
        return false;
    // Frames from protocol 3 on have one more byte before the packet number, as
    // SimulatedInstrument::frame builds them, so their payload starts at 9 instead of 8.
    const int payloadStart = instrument.getDevice().protocol >= 3 ? 9 : 8;
    const auto* payload = message.getRawData() + payloadStart;
    const int size = message.getRawDataSize() - payloadStart - 1;

    switch (packet)
    {
        case entireSettingsRequest:
            ++readsAnswered;
            replies.push_back (instrument.frame (entireSettingsReply, settings));
            return true;
        // Coming from the application, this packet is a write, and only this model takes it. It
        // gets no reply; the outcome shows in ornaChecksumsValid.
        case entireSettingsReply:
            if (! isOrna())
                return false;
            takeOrnaBlock (payload, size);
            return true;
        case blockRead:
            return answerBlockRead (payload, size, replies);
        case blockWrite:
            return takeBlockWrite (payload, size, replies);
        case factoryReset:
            // A reset is only recorded: `settings` stays as it was and no reply goes out.
            factoryResets.push_back (Bytes (payload, juce::jmax (0, size)));
            return true;
        default:
            return false;
    }
}

bool SimulatedGlobalSettings::answerBlockRead (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies)
{
    // Declining other selectors lets the instrument look the address up among its own blocks.
    if (! isBlockSelector (payload, size))
        return false;
    ++readsAnswered;
    Bytes reply { payload[0], payload[1] };
    reply.addArray (Zandorvik::Tool::packBulkDumpDataKEM350 (settings.begin(), settings.size()));
    // The reply bears the packet number of a block write and repeats the selector, so it has the
    // same form that takeBlockWrite accepts.
    replies.push_back (instrument.frame (blockWrite, reply));
    return true;
}

bool SimulatedGlobalSettings::takeBlockWrite (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies)
{
    // Also guarantees two selector bytes, so that size - 2 below cannot be negative.
    if (! isBlockSelector (payload, size))
        return false;
    ++blockWrites;
    settings = Zandorvik::Tool::unpackBulkDumpDataKEM350 (payload + 2, size - 2);
    // This status is fixed at success; the instrument's writeStatus affects only its built-in
    // block writes.
    replies.push_back (instrument.frame (0x01, { 0x00, 0x00 }));
    return true;
}

void SimulatedGlobalSettings::takeOrnaBlock (const juce::uint8* payload, int size)
{
    // One head byte, 20 values and the checksum make 22. With any other length `settings` is kept.
    if (size != 1 + ornaValues + 1)
    {
        ornaChecksumsValid = false;
        return;
    }
    int sum = 0;
    for (int i = 1; i <= ornaValues; ++i)
        sum += payload[i];
    // The checksum is the low seven bits of the sum of the values, without the head byte: a sum of
    // 300 gives 44. Once false, the flag stays false through later good blocks. The block is taken
    // over even on a mismatch, without its checksum byte.
    ornaChecksumsValid = ornaChecksumsValid && (sum & 0x7F) == payload[size - 1];
    settings = Bytes (payload, 1 + ornaValues);
}
