#pragma once

#include <juce_core/juce_core.h>

/** A pattern file (.seq): one pattern of one sequencer type, as the coded image of a
    single-block type or the global, song and pattern blocks of a song-mode type.

    The file is magic 0x23985476, the device name and firmware version as text fields, then each
    block as its length and its bytes. The file names no sequencer type; the reader says how many
    blocks it expects. */
class PatternFile
{
public:
    using Bytes = juce::Array<juce::uint8>;

    static constexpr juce::uint32 magicNumber = 0x23985476;
    /** Larger than any pattern file. */
    static constexpr juce::int64 maxFileBytes = 1 << 16;

    /** The whole file. */
    juce::MemoryBlock toBytes() const;
    /** Writes the file through a temporary file that replaces the target only once all is on disk. */
    juce::Result save (const juce::File& file) const;
    /** Reads a file of this many blocks; refuses one that is not a pattern file or ends inside a field. */
    static juce::Result load (const juce::File& file, int blockCount, PatternFile& into);

    juce::String deviceName, firmwareVersion;
    juce::Array<Bytes> blocks;
};
