/*
 * Lays out the global, song and pattern blocks of a drum machine as field tables, which the shared
 * song-mode helpers use for both writing and reading. Each table combines this type's own fields
 * with family A pieces placed at a byte offset. Song and pattern data are read straight through
 * their tables, while global data goes through the reader inherited from the base class.
 */
#include "sequencer/SequencerData04.h"

#include "sequencer/SongModeLayouts.h"

using Model = SequencerData04;
using namespace SongModeLayouts;
using namespace SongModeSettings;

SequencerData04::SequencerData04() : SongModeModel (rows * steps, steps, trackEntries)
{
    accents.insertMultiple (0, 0, rows * steps);
}

const Block<SequencerData04>& SequencerData04::globalLayout()
{
    // The own fields fill bytes 0 to 27 (5 + 9 + 11 + 3), and the family settings take the 97
    // bytes from 28 to 124. Moving a field means moving the offsets after it too.
    static const Block<Model> layout { "type 4 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, memberOf<Model> (&Model::globalHeader)).refilled(), bytesAt (5, 9, memberOf<Model> (&Model::globalParams)),
                                 bytesAt (14, 11, memberOf<Model> (&Model::voiceParams)).refilled(), bytesAt (25, 3, memberOf<Model> (&Model::globalParams2)) },
                               familyAGlobalSettings<Model> (28) }) };
    return layout;
}

const Block<SequencerData04>& SequencerData04::songLayout()
{
    static const Block<Model> layout { "type 4 song block", songDataLength, familyASongBlock<Model>() };
    return layout;
}

const Block<SequencerData04>& SequencerData04::patternLayout()
{
    // Rows 0 to 10 use a byte a cell, bytes 2 to 705, and the settings follow up to 817. Row 11
    // starts at cell 704 and packs its 64 cells into the 8 bytes from 818 to 825, before the 10
    // tail bytes.
    static const Block<Model> layout { "type 4 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 2, memberOf<Model> (&Model::patternHeader)).refilled() },
                               familyACells<Model> (2, 11 * steps),
                               familyAPatternSettings<Model> (706, 11),
                               // The accent row (model row 11) travels as on bits only.
                               { flagsAt (818, steps, memberOf<Model> (&Model::cells)).from (11 * steps),
                                 bytesAt (826, 10, memberOf<Model> (&Model::patternTail)) } }) };
    return layout;
}

int SequencerData04::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData04::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData04::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

// The scope selectors arrive in this block, so reading it can change which copy of a scoped
// setting counts.
bool SequencerData04::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData04::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData04::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }
