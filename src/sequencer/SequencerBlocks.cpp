/*
 * Maps blocks to wire codes and back with small tables per family. blockOfRequest searches by
 * calling requestCode, so requests have one table for both directions, while replies have their
 * own.
 */
#include "sequencer/SequencerBlocks.h"

#include "sequencer/SequencerGeometry.h"

namespace SequencerBlocks
{
bool isSongMode (int type)
{
    return SequencerGeometry::isSongMode (type);
}

bool isFamilyA (int type)
{
    return SequencerGeometry::isFamilyA (type);
}

juce::uint8 requestCode (int type, Block block)
{
    constexpr juce::uint8 familyA[] = { 0x60, 0x40, 0x41 };
    constexpr juce::uint8 familyB[] = { 2, 1, 0 };
    jassert (block != Block::none);
    // The tables follow the order of the Block enum; jmin keeps none, which is 3, inside them when
    // the assertion is compiled out.
    return (isFamilyA (type) ? familyA : familyB)[juce::jmin ((int) block, 2)];
}

Block blockOfRequest (int type, int code)
{
    // Needed because requestCode uses the family B table for every type outside family A: type 6
    // with code 0 would otherwise give pattern.
    if (! isSongMode (type))
        return Block::none;
    for (auto block : { Block::global, Block::song, Block::pattern })
        if (requestCode (type, block) == code)
            return block;
    return Block::none;
}

Block blockOfReply (int type, int code)
{
    if (isFamilyA (type))
    {
        // The device sets bit 4 on some replies; both forms name the same block.
        if (code == 0x20)
            return Block::global;
        if (code == 0x00 || code == 0x10)
            return Block::song;
        if (code == 0x01 || code == 0x11)
            return Block::pattern;
        return Block::none;
    }
    if (! isSongMode (type))
        return Block::none;
    constexpr Block familyB[] = { Block::pattern, Block::song, Block::global };
    return code >= 0 && code <= 2 ? familyB[code] : Block::none;
}
} // namespace SequencerBlocks
