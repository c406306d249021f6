#include "sequencer/SequencerBlocks.h"

#include "sequencer/SequencerData04.h"
#include "sequencer/SequencerData05.h"
#include "sequencer/SequencerData07.h"
#include "sequencer/SequencerData08.h"
#include "sequencer/SequencerData10.h"
#include "sequencer/SequencerData12.h"

namespace SequencerBlocks
{
namespace
{
struct BlockLengths
{
    int type, global, song, pattern;
};

template <class Model>
constexpr BlockLengths lengthsOfModel (int type)
{
    return { type, Model::globalDataLength, Model::songDataLength, Model::patternDataLength };
}

constexpr BlockLengths blockLengths[] = {
    lengthsOfModel<SequencerData04> (4), lengthsOfModel<SequencerData05> (5),  lengthsOfModel<SequencerData08> (8),
    lengthsOfModel<SequencerData07> (7), lengthsOfModel<SequencerData10> (10), lengthsOfModel<SequencerData12> (12),
};

const BlockLengths* lengthsOf (int type)
{
    for (auto& lengths : blockLengths)
        if (lengths.type == type)
            return &lengths;
    return nullptr;
}
} // namespace

bool isSongMode (int type)
{
    return lengthsOf (type) != nullptr;
}

bool isFamilyA (int type)
{
    return type == 4 || type == 5 || type == 8;
}

juce::uint8 requestCode (int type, Block block)
{
    constexpr juce::uint8 familyA[] = { 0x60, 0x40, 0x41 };
    constexpr juce::uint8 familyB[] = { 2, 1, 0 };
    jassert (block != Block::none);
    return (isFamilyA (type) ? familyA : familyB)[juce::jmin ((int) block, 2)];
}

Block blockOfRequest (int type, int code)
{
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

int imageLength (int type, Block block)
{
    const auto* lengths = lengthsOf (type);
    if (lengths == nullptr)
        return 0;
    switch (block)
    {
        case Block::global: return lengths->global;
        case Block::song: return lengths->song;
        case Block::pattern: return lengths->pattern;
        case Block::none: break;
    }
    return 0;
}

int packedLength (int length)
{
    return 8 * ((length + 6) / 7);
}
} // namespace SequencerBlocks
