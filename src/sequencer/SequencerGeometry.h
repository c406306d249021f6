#pragma once

#include <iterator>

#include "sequencer/SequencerBlocks.h"
#include "sequencer/SequencerData00.h"
#include "sequencer/SequencerData01.h"
#include "sequencer/SequencerData03.h"
#include "sequencer/SequencerData04.h"
#include "sequencer/SequencerData05.h"
#include "sequencer/SequencerData06.h"
#include "sequencer/SequencerData07.h"
#include "sequencer/SequencerData08.h"
#include "sequencer/SequencerData10.h"
#include "sequencer/SequencerData11.h"
#include "sequencer/SequencerData12.h"

/* The pattern memory of every sequencer type with a bank file, written once: its banks and
   patterns, its songs, and the lengths of its records and blocks as the models define them. The
   controller's limits and record lengths, the bank layouts and the block lengths all read it. */
namespace SequencerGeometry
{
/** How a bank file keeps a record: without the reply's two selector bytes (types 0, 1, 3), as
    the whole reply (types 6, 11), or without the block code and selectors (song-mode types). */
enum class RecordForm
{
    selector,
    plain,
    block
};

struct TypeGeometry
{
    int type;
    RecordForm form;
    int banks, patternsPerBank;
    /** Song records: song 0 ahead of the patterns, any further songs behind them; 0 without songs. */
    int songs;
    /** Data bytes of a single-block type's pattern record; 0 for the song-mode types. */
    int recordLength;
    /** Image lengths of the song-mode blocks as their models write and read them. */
    int globalLength, songLength, patternLength;
    /** Song-mode family A (types 4, 5, 8) asks with other block codes than it answers with. */
    bool familyA;
};

template <class Model>
constexpr TypeGeometry songMode (int type, int banks, int patternsPerBank, int songs, bool familyA)
{
    return { type, RecordForm::block, banks, patternsPerBank, songs, 0,
             Model::globalDataLength, Model::songDataLength, Model::patternDataLength, familyA };
}

constexpr TypeGeometry singleBlock (int type, RecordForm form, int banks, int patternsPerBank, int recordLength)
{
    return { type, form, banks, patternsPerBank, 0, recordLength, 0, 0, 0, false };
}

// Types 0, 1 and 3 keep their image as nibble pairs; types 6 and 11 the whole reply, whose
// type-6 cells travel three bytes in four behind the header.
inline constexpr TypeGeometry types[] = {
    singleBlock (0, RecordForm::selector, 8, 8, 2 * SequencerData00::maxImageLength),
    singleBlock (1, RecordForm::selector, 4, 16, 2 * SequencerData01::imageLength),
    singleBlock (3, RecordForm::selector, 2, 16, 2 * SequencerData03::imageLength),
    singleBlock (6, RecordForm::plain, 5, 16, SequencerData06::headerLength + SequencerData06::cellDataLength / 3 * 4),
    singleBlock (11, RecordForm::plain, 2, 16, SequencerData11::imageLength),
    songMode<SequencerData04> (4, 16, 16, 1, true),
    songMode<SequencerData05> (5, 16, 16, 1, true),
    songMode<SequencerData08> (8, 16, 16, 1, true),
    songMode<SequencerData07> (7, 8, 16, 1, false),
    songMode<SequencerData10> (10, 8, 24, 1, false),
    songMode<SequencerData12> (12, 8, 16, 8, false),
};

/** The row of the type in the table; -1 for types 2 and 9, which have no bank file, and any other
    value. Constant evaluation works on the index: some compilers refuse comparing a table
    element's address with null there. */
constexpr int indexOf (int type)
{
    for (int i = 0; i < (int) std::size (types); ++i)
        if (types[i].type == type)
            return i;
    return -1;
}

/** The geometry of the type; null when the type has no bank file. */
constexpr const TypeGeometry* of (int type)
{
    const auto index = indexOf (type);
    return index < 0 ? nullptr : &types[index];
}

constexpr bool isSongMode (int type)
{
    const auto index = indexOf (type);
    return index >= 0 && types[index].form == RecordForm::block;
}

constexpr bool isFamilyA (int type)
{
    return isSongMode (type) && types[indexOf (type)].familyA;
}

/** The block's image length; 0 when the type has no such block. */
constexpr int imageLength (int type, SequencerBlocks::Block block)
{
    if (! isSongMode (type))
        return 0;
    const auto& geometry = types[indexOf (type)];
    switch (block)
    {
        case SequencerBlocks::Block::global: return geometry.globalLength;
        case SequencerBlocks::Block::song: return geometry.songLength;
        case SequencerBlocks::Block::pattern: return geometry.patternLength;
        case SequencerBlocks::Block::none: break;
    }
    return 0;
}

/** Bytes of an image of this length packed seven in eight: 8 x ceil (n / 7). */
constexpr int packedLength (int imageLength)
{
    return 8 * ((imageLength + 6) / 7);
}

/** Data bytes of a bank record of the block (a pattern for the single-block types); 0 when the
    type keeps no such record. */
constexpr int recordLength (int type, SequencerBlocks::Block block)
{
    const auto index = indexOf (type);
    if (index < 0)
        return 0;
    if (types[index].form != RecordForm::block)
        return block == SequencerBlocks::Block::pattern ? types[index].recordLength : 0;
    return packedLength (imageLength (type, block));
}
} // namespace SequencerGeometry
