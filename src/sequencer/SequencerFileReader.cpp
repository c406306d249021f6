/*
 * Steps through a block of bytes with one position that every read shares and moves forward. It
 * keeps a pointer into the caller's block and no copy, so the block must outlive the reader and
 * stay unchanged.
 */
#include "sequencer/SequencerFileReader.h"

SequencerFileReader::SequencerFileReader (const juce::MemoryBlock& contents)
    : data (static_cast<const juce::uint8*> (contents.getData())), size (contents.getSize())
{
}

bool SequencerFileReader::readInt32 (int& value)
{
    const auto* bytes = readBytes (4);
    if (bytes == nullptr)
        return false;
    value = (int) juce::ByteOrder::bigEndianInt (bytes);
    return true;
}

bool SequencerFileReader::readText (juce::String& text)
{
    int count = 0;
    // A failed text read returns here, so the count is not consumed either and the caller's text
    // keeps its value.
    const auto start = position;
    if (! readInt32 (count) || count % 2 != 0)
    {
        position = start;
        return false;
    }
    const auto* bytes = readBytes (count);
    if (bytes == nullptr)
    {
        position = start;
        return false;
    }
    juce::String result;
    result.preallocateBytes ((size_t) count);
    // Each pair is most significant byte first: 0x00, 0x41 becomes 0x0041, the letter A.
    for (int i = 0; i < count; i += 2)
        result += juce::String::charToString ((juce::juce_wchar) ((bytes[i] << 8) | bytes[i + 1]));
    text = result;
    return true;
}

const juce::uint8* SequencerFileReader::readBytes (int count)
{
    if (count < 0 || (size_t) count > remaining())
        return nullptr;
    const auto* start = data + position;
    position += (size_t) count;
    return start;
}
