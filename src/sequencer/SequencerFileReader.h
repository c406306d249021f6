#pragma once

#include <juce_core/juce_core.h>

/** Reads the fields of a pattern or bank file held in memory, front to back. Every read checks
    what is left, so a damaged count can never reach past the end. */
class SequencerFileReader
{
public:
    explicit SequencerFileReader (const juce::MemoryBlock& contents);

    /** False, reading nothing, when fewer than four bytes are left. */
    bool readInt32 (int& value);
    /** False when the count is negative, odd or larger than what is left. */
    bool readText (juce::String& text);
    /** The next count bytes, or null (reading nothing) when the count is negative or past the end. */
    const juce::uint8* readBytes (int count);

    size_t remaining() const noexcept { return size - position; }
    size_t getPosition() const noexcept { return position; }

private:
    const juce::uint8* data;
    size_t size;
    size_t position = 0;
};
