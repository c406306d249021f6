/*
 * Converts a 9 by 16 grid of on/off cells, with its scale and last step, to and from a 22-byte
 * image through one field table used in both directions.
 */
#include "sequencer/SequencerData03.h"

using Model = SequencerData03;
using namespace PatternLayout;

SequencerData03::SequencerData03()
{
    cells.insertMultiple (0, 0, rows * steps);
}

const Block<SequencerData03>& SequencerData03::imageLayout()
{
    // The 144 cells need 18 bytes, 4 to 21; row 1 starts at cell 16, in byte 6.
    static const Block<Model> layout { "type 3 image", imageLength, {
        reservedAt<Model> (0, 1),
        byteAt (1, &Model::scale).coded (nullptr, clampedTo<0, 3, Model>),
        byteAt (2, &Model::lastStep).coded (nullptr, clampedTo<1, steps, Model>),
        reservedAt<Model> (3, 1),
        flagsAt (4, rows * steps, &Model::cells).refilled(),
    } };
    return layout;
}

void SequencerData03::getData (juce::uint8* out)
{
    write (imageLayout(), *this, out);
}

bool SequencerData03::setData (const juce::uint8* in, int size)
{
    if (in == nullptr || size < imageLength)
        return false;
    read (imageLayout(), *this, in, imageLength);
    sendChangeMessage();
    return true;
}
