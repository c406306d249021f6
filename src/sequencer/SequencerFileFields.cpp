/*
 * Writes the integers and texts of the sequencer files and loads such a file whole into memory.
 */
#include "sequencer/SequencerFileFields.h"

namespace SequencerFileFields
{
void writeInt32 (juce::OutputStream& out, juce::int32 value)
{
    out.writeIntBigEndian (value);
}

void writeText (juce::OutputStream& out, const juce::String& text)
{
    // A text of four characters gets the count 8 and takes 12 bytes in all; an empty one is just a
    // zero count.
    writeInt32 (out, 2 * text.length());
    for (auto c : text)
        out.writeShortBigEndian ((short) (c & 0xFFFF));
}

juce::Result readWholeFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents)
{
    if (! file.existsAsFile())
        return juce::Result::fail ("The file " + file.getFullPathName() + " does not exist.");
    // Checked before loading, so an oversized file is not read into memory.
    if (file.getSize() > maxBytes)
        return juce::Result::fail ("The file " + file.getFileName() + " is too large to be a sequencer file.");
    contents.reset();
    if (! file.loadFileAsData (contents))
        return juce::Result::fail ("The file " + file.getFullPathName() + " could not be read.");
    return juce::Result::ok();
}
} // namespace SequencerFileFields
