#pragma once

#include <array>
#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

/** The byte layouts of the sample drum machines' messages and files, as pure functions, so that
    outside input (replies, bank files, backup files) is parsed in one checked place. */
struct SampleMessages
{
    using Bytes = juce::Array<juce::uint8>;
    /** The three model-identifier bytes. */
    using Model = std::array<juce::uint8, 3>;

    /** Index of the first packed byte of a 78 reply (after 78, the sub-command and two bytes). */
    static constexpr int replyDataStart = 12;
    static constexpr int sampleRecordSize = 32;
    static constexpr int sampleTableValues = 128;
    static constexpr int bankNameSize = 16;

    /** The unpacked bytes from index 12 up to the byte before F7; empty for a short message. */
    static Bytes unpackReply (const juce::uint8* message, int length);
    /** Packs 8-bit data 7-in-8. */
    static Bytes pack (const Bytes& data);

    /** The "SMPH" records of unpacked sample-info data, each "depth", "name", "length". */
    static juce::Array<juce::var> parseSampleInfos (const Bytes& data);

    /** Value of count bytes at offset, little-endian; bytes outside read as 0. */
    static juce::uint32 readLittleEndian (const Bytes& data, int offset, int count);
    /** The bytes as text, zero bytes skipped. */
    static juce::String textWithoutZeros (const Bytes& data, int offset, int count);

    /** A clean frame of this model: F0 00 3B 6E m0 m1 m2, data bytes below 80, F7. */
    static bool isModelFrame (const Bytes& message, const Model& model);
    /** A bank reply of this model as a bank file holds it: longer than 12 bytes, 78 at byte 8, 4x at byte 9. */
    static bool isBankFile (const Bytes& file, const Model& model);
    /** A backup file cut into its messages at each F7; nothing when any message is not a clean
        frame of this model (or the file is empty). */
    static std::optional<std::vector<Bytes>> splitBackup (const Bytes& file, const Model& model);
};
