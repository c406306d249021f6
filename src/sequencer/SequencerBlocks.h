#pragma once

#include <juce_core/juce_core.h>

/* The blocks that the song-mode drum types (4, 5, 8 and 7, 10, 12) exchange with the device and
   their codes on the wire; their lengths are in SequencerGeometry. Family A (4, 5, 8) asks with
   one set of codes and answers with another; family B (7, 10, 12) uses the same codes both ways. */
namespace SequencerBlocks
{
enum class Block
{
    global,
    song,
    pattern,
    none
};

/** Types 4, 5, 7, 8, 10 and 12: a global, a song and a pattern block. */
bool isSongMode (int type);
/** Types 4, 5 and 8. */
bool isFamilyA (int type);

/** The first payload byte that names the block in a read request (77) and in a write (78). */
juce::uint8 requestCode (int type, Block block);
/** The block a read request or write asks for; none for a code of no block. */
Block blockOfRequest (int type, int code);
/** The block a reply's code carries; none for a code of no block. */
Block blockOfReply (int type, int code);
} // namespace SequencerBlocks
