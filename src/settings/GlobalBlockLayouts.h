#pragma once

#include <array>

#include <juce_core/juce_core.h>

/** The global settings blocks of the models that exchange them whole, in both directions:
    each decoder and its encoder walk the same field table. Entry k is element k of the global
    settings controller's value list (an int, or an object whose "value" it is).

    Encoders never let a value wrap: a value outside its field's range is clamped to it, and
    the caller packs 8-bit blocks 7-in-8 before they go into a SysEx message. */
class GlobalBlockLayouts
{
public:
    using Bytes = juce::Array<juce::uint8>;
    using Values = juce::Array<juce::var>;
    using Header = std::array<juce::uint8, 5>;

    static constexpr int yf35BlockSize = 236;
    static constexpr int yf35SectionAOffset = 54, yf35SectionASize = 21;
    static constexpr int yf35SectionBOffset = 76, yf35SectionBSize = 160;
    static constexpr int kem350BlockSize = 40;
    static constexpr int kem350EntryCount = 32;
    static constexpr int ornaValueCount = 20;
    /** The VESKAR commands whose value travels in two bytes (0 to 255). */
    static constexpr int veskarWideCommands[] = { 0x28, 0x2C };

    /** The number an entry holds: an int, or the "value" of an object, read as an integer text. */
    static int entryNumber (const juce::var& entry);
    /** Sets entry k, appending zeros up to it when the list is shorter. */
    static void setEntry (Values& values, int entry, const juce::var& value);

    /** The block of a YF-35 or KEM 350 reply or write: bytes 11 up to F7, unpacked. */
    static Bytes unpackBlockMessage (const juce::uint8* message, int length);

    //==============================================================================
    /** False, and nothing changed, for a block shorter than 236 bytes. */
    static bool decodeYF35 (const Bytes& block, Values& values, Header& header, Bytes& sectionA, Bytes& sectionB);
    /** 236 bytes; entries missing from the list are 0, the sections are cut or zero-padded to size. */
    static Bytes encodeYF35 (const Values& values, const Header& header, const Bytes& sectionA, const Bytes& sectionB);

    /** The current preset of the block (bank x 100 + number), or -1, with nothing changed, for a
        block shorter than 40 bytes. */
    static int decodeKEM350 (const Bytes& block, Values& values, Header& header);
    /** 40 bytes; empty when the list lacks any of the 32 entries (a short block is never written). */
    static Bytes encodeKEM350 (const Values& values, const Header& header);
    /** Entry 0 + 100 x entry 13, or -1 when the list holds no entry 13. */
    static int kem350PresetOf (const Values& values);

    //==============================================================================
    /** Command and value records: each value goes to every object entry whose "cmd" (hexadecimal
        text) is its command. */
    static void decodeVeskar (const juce::uint8* records, int count, Values& values);
    /** One record per command, in list order, for the object entries that carry a "cmd". */
    static Bytes encodeVeskar (const Values& values);

    /** Data after the packet byte, without F7: the head byte and up to 20 values; false when empty. */
    static bool decodeOrna (const juce::uint8* data, int length, juce::uint8& head, juce::Array<int>& values);
    /** The 22 bytes written: the head, the 20 values (0 for missing ones) and their sum AND 7F. */
    static Bytes encodeOrna (juce::uint8 head, const juce::Array<int>& values);

    //==============================================================================
    /** The "Globals" file of the QV-Lo family, unpacked: one byte per element; 0 past its end. */
    static void decodeGlobalsQVLO (const Bytes& block, Values& values);
    /** One byte (0 to 255) per element, in order. */
    static Bytes encodeGlobalsQVLO (const Values& values);

    /** The KEM 27 "Globals" block: every object with "byteIdx" and "numBytes" gets the little-endian
        number of its bytes; 0 when they are not all inside the block or are not 1 to 4. */
    static void decodeGlobalsKEM27 (const Bytes& block, Values& values);
    /** Puts every such value back into its bytes of the block (clamped to what they hold), and
        leaves each object's "value" an int. */
    static void encodeGlobalsKEM27 (Bytes& block, Values& values);
};
