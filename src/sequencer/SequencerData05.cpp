/*
 * Lays out three separately transferred blocks as field tables and hands them to the shared
 * song-mode helpers, so that writing and reading follow the same offsets. The song block is made
 * of family A fields alone; the global and pattern blocks add fields of this type around the
 * family pieces. Global data is read through the inherited reader, the other two through their
 * tables.
 */
#include "sequencer/SequencerData05.h"

#include "sequencer/SongModeLayouts.h"

using Model = SequencerData05;
using namespace SongModeLayouts;
using namespace SongModeSettings;

// There are 11 switch entries for 12 rows, so row 11 is not a valid index into the switches.
SequencerData05::SequencerData05() : SongModeModel (rows * steps, steps, trackEntries) {}

const Block<SequencerData05>& SequencerData05::globalLayout()
{
    // The family settings take the 97 bytes from 28 to 124, which puts the three extra values at
    // 125 to 127.
    static const Block<Model> layout { "type 5 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, memberOf<Model> (&Model::globalHeader)).refilled(), bytesAt (5, 9, memberOf<Model> (&Model::globalParams)),
                                 bytesAt (14, 11, memberOf<Model> (&Model::voiceParams)).refilled(), bytesAt (25, 3, memberOf<Model> (&Model::globalParams2)) },
                               familyAGlobalSettings<Model> (28),
                               { bytesAt (125, 3, memberOf<Model> (&Model::extraValues)) } }) };
    return layout;
}

const Block<SequencerData05>& SequencerData05::songLayout()
{
    static const Block<Model> layout { "type 5 song block", songDataLength, familyASongBlock<Model>() };
    return layout;
}

const Block<SequencerData05>& SequencerData05::patternLayout()
{
    // All 12 rows travel alike, a byte a cell: 768 cells in bytes 2 to 769. The settings, sized
    // for 12 rows, fill the rest from 770 to 883.
    static const Block<Model> layout { "type 5 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 2, memberOf<Model> (&Model::patternHeader)).refilled() },
                               familyACells<Model> (2, rows * steps),
                               familyAPatternSettings<Model> (770, rows) }) };
    return layout;
}

int SequencerData05::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData05::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData05::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

bool SequencerData05::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData05::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData05::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }
