/*
 * Converts a 16 by 24 grid of on/off cells and five header values to and from a 53-byte image,
 * using one table for the header and one for the cells. Writing does both parts in one call, but
 * each part is read by its own method, so setData needs a pointer to the first cell byte, not to
 * the header.
 */
#include "sequencer/SequencerData06.h"

using Model = SequencerData06;
using namespace PatternLayout;

SequencerData06::SequencerData06()
{
    cells.insertMultiple (0, 0, rows * steps);
}

// Writing limits a value to 7 bits, while reading limits most fields to their own range: a last
// step byte of 0 becomes 1, and 99 becomes 24.
const Block<SequencerData06>& SequencerData06::headerLayout()
{
    // The header goes out unencoded, so every byte is kept below 0x80.
    static const Block<Model> layout { "type 6 header", headerLength, {
        byteAt (0, &Model::patternGroup).coded (clampedTo<0, 127, Model>, nullptr),
        byteAt (1, &Model::pattern).coded (clampedTo<0, 127, Model>, clampedTo<0, 15, Model>),
        byteAt (2, &Model::scale).coded (clampedTo<0, 127, Model>, clampedTo<0, 3, Model>),
        byteAt (3, &Model::lastStep).coded (clampedTo<0, 127, Model>, clampedTo<1, steps, Model>),
        byteAt (4, &Model::imageByte4).coded (clampedTo<0, 127, Model>, nullptr),
    } };
    return layout;
}

const Block<SequencerData06>& SequencerData06::cellLayout()
{
    static const Block<Model> layout { "type 6 cells", cellDataLength, {
        flagsAt (0, rows * steps, &Model::cells).refilled(),
    } };
    return layout;
}

int SequencerData06::getData (juce::uint8* out)
{
    write (headerLayout(), *this, out);
    write (cellLayout(), *this, out + headerLength);
    return imageLength;
}

bool SequencerData06::setData (const juce::uint8* in, int size)
{
    if (in == nullptr || size < cellDataLength)
        return false;
    read (cellLayout(), *this, in, cellDataLength);
    sendChangeMessage();
    return true;
}

bool SequencerData06::setHeaderData (const juce::uint8* in, int size)
{
    if (in == nullptr || size < headerLength)
        return false;
    // The comparison uses the values after limiting, so a byte of 99 over a last step of 24 posts
    // nothing. A change to imageByte4 alone is stored without a message.
    const int before[] = { patternGroup, pattern, scale, lastStep };
    read (headerLayout(), *this, in, headerLength);
    const int after[] = { patternGroup, pattern, scale, lastStep };
    if (! std::equal (std::begin (before), std::end (before), std::begin (after)))
        sendChangeMessage();
    // True means that the header was read, not that it changed anything.
    return true;
}
