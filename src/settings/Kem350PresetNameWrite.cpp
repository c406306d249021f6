/*
 * Puts a new name into a preset block and frames the result as a SysEx write. canWrite comes
 * first, since presetNumber and message do not check that the settings and block are complete.
 */
#include "settings/Kem350PresetNameWrite.h"

#include "devices/ToolPacking.h"
#include "devices/ToolSysex.h"

bool Kem350PresetNameWrite::canWrite (const Bytes& presetBlock, const juce::Array<juce::var>& settings)
{
    return presetBlock.size() >= minimumBlockSize && settings.size() >= minimumSettingEntries;
}

int Kem350PresetNameWrite::presetNumber (const juce::Array<juce::var>& settings)
{
    return settings[0].toString().getIntValue() + 100 * (int) settings[13];
}

Kem350PresetNameWrite::Bytes Kem350PresetNameWrite::withName (Bytes presetBlock, const juce::String& name)
{
    if (presetBlock.size() < minimumBlockSize)
        return presetBlock;
    for (int j = 0; j < nameLength; ++j)
        presetBlock.set (nameOffset + j, j < name.length() ? (juce::uint8) (name[j] & 0xFF) : (juce::uint8) 0x80);
    return presetBlock;
}

juce::MidiMessage Kem350PresetNameWrite::message (const Zandorvik::Device& device, const Bytes& presetBlock, int number)
{
    using namespace Zandorvik::Tool;
    // Two 7-bit bytes hold 0 to 16383.
    if (! juce::isPositiveAndBelow (number, 1 << 14))
        return refusedFrame();
    // Low seven bits first: preset 213 goes out as 55 01, that is 85 + 1 x 128.
    Bytes payload { (juce::uint8) (number & 0x7F), (juce::uint8) (number >> 7) };
    payload.addArray (packBulkDumpDataKEM350 (presetBlock.begin(), presetBlock.size()));
    return buildSysexMessage_PKT78 (device.protocol, modelByte (device, 0), modelByte (device, 1), modelByte (device, 2), payload);
}
