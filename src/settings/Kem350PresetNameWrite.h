#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "devices/Device.h"

/** The KEM 350 block write that renames the current preset: the preset block as received, with
    the name at bytes 150 to 165 (0x80 after its last character), packed 7-to-8 behind the
    current preset number. */
class Kem350PresetNameWrite
{
public:
    using Bytes = juce::Array<juce::uint8>;

    static constexpr int nameOffset = 150;
    static constexpr int nameLength = 16;
    /** A preset block that holds the whole name. */
    static constexpr int minimumBlockSize = nameOffset + nameLength;
    /** The preset number needs entries 0 (number in the bank) and 13 (bank) of the settings. */
    static constexpr int minimumSettingEntries = 14;

    /** Whether a write would address the right preset with its real contents: a whole preset
        block and the settings that give its number have been received. */
    static bool canWrite (const Bytes& presetBlock, const juce::Array<juce::var>& settings);
    /** Entry 0 plus 100 times entry 13 of the settings; a missing entry counts 0. */
    static int presetNumber (const juce::Array<juce::var>& settings);
    /** The block with the name's first 16 characters (codes cut to 8 bits) in place; a block
        too short to hold a name is returned as it is. */
    static Bytes withName (Bytes presetBlock, const juce::String& name);
    /** F0 00 3B 6E m0 m1 m2 [device byte] 78, the number (low 7 bits, then the rest), the packed
        block, F7; the refused frame when the number does not fit two 7-bit bytes. */
    static juce::MidiMessage message (const Zandorvik::Device& device, const Bytes& presetBlock, int presetNumber);
};
