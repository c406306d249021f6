#pragma once

#include <juce_core/juce_core.h>

/* The fields that the pattern files (.seq) and bank files (.sqs) are made of: integers of 32 bits,
   most significant byte first, and texts as a byte count followed by one 16-bit unit per character. */
namespace SequencerFileFields
{
void writeInt32 (juce::OutputStream& out, juce::int32 value);
/** The count (twice the characters), then each character's low 16 bits, most significant first. */
void writeText (juce::OutputStream& out, const juce::String& text);

/** The whole file, refused when it is missing, unreadable or larger than maxBytes. */
juce::Result readWholeFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents);
} // namespace SequencerFileFields
