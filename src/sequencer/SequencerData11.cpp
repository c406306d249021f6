#include "sequencer/SequencerData11.h"

using Model = SequencerData11;
using namespace PatternLayout;

namespace
{
constexpr int bytesPerVoice = 5;
constexpr int cellsPerByte = 7;
} // namespace

SequencerData11::SequencerData11()
{
    cells.insertMultiple (0, 0, rows * steps);
}

const Block<SequencerData11>& SequencerData11::imageLayout()
{
    // The image goes out unencoded, so every byte is kept below 0x80; the header is read back as
    // written, so setData stays the exact inverse of getData.
    static const Block<Model> layout { "type 11 image", imageLength, {
        byteAt (0, &Model::patternGroup).coded (clampedTo<0, 127, Model>, clampedTo<0, 127, Model>),
        byteAt (1, &Model::pattern).coded (clampedTo<0, 127, Model>, clampedTo<0, 127, Model>),
        byteAt (2, &Model::scale).coded (clampedTo<0, 127, Model>, clampedTo<0, 127, Model>),
        byteAt (3, &Model::lastStep).coded (clampedTo<0, 127, Model>, clampedTo<0, 127, Model>),
        flagsAt (4, rows * steps, &Model::cells).grouped (steps, bytesPerVoice).packedBits (cellsPerByte).refilled(),
    } };
    return layout;
}

int SequencerData11::getData (juce::uint8* out)
{
    write (imageLayout(), *this, out);
    return imageLength;
}

bool SequencerData11::setData (const juce::uint8* in, int size)
{
    if (in == nullptr || size < imageLength)
        return false;
    read (imageLayout(), *this, in, imageLength);
    sendChangeMessage();
    return true;
}
