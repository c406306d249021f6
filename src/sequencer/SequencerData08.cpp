/*
 * Lays out the global, song and pattern blocks of a drum machine as field tables for the shared
 * song-mode helpers, which write and read through the same offsets. Family A pieces supply the
 * common settings, and the fields of this type fill the bytes around them. One array, extraValues,
 * is spread over three places in the global block.
 */
#include "sequencer/SequencerData08.h"

#include "sequencer/SongModeLayouts.h"

using Model = SequencerData08;
using namespace SongModeLayouts;
using namespace SongModeSettings;

SequencerData08::SequencerData08() : SongModeModel (rows * steps, steps, trackEntries)
{
    // The pattern block carries only the first 64 entries, one for each step.
    stepBytes.insertMultiple (0, 0, rows * steps);
}

const Block<SequencerData08>& SequencerData08::globalLayout()
{
    // The pieces of extraValues follow on from each other by their start index: entries 0 to 2 in
    // bytes 14 to 16, 3 to 7 in bytes 27 to 31, 8 to 10 in bytes 129 to 131. Byte 28 is thus entry
    // 4. A wrong start index would make two places share entries.
    static const Block<Model> layout { "type 8 global block", globalDataLength,
                                       join<Model> ({ { bytesAt (0, 5, memberOf<Model> (&Model::globalHeader)).refilled(), bytesAt (5, 9, memberOf<Model> (&Model::globalParams)),
                                 bytesAt (14, 3, memberOf<Model> (&Model::extraValues)), bytesAt (17, 10, memberOf<Model> (&Model::voiceParams)).refilled(),
                                 bytesAt (27, 5, memberOf<Model> (&Model::extraValues)).from (3) },
                               familyAGlobalSettings<Model> (32),
                               { bytesAt (129, 3, memberOf<Model> (&Model::extraValues)).from (8) } }) };
    return layout;
}

const Block<SequencerData08>& SequencerData08::songLayout()
{
    static const Block<Model> layout { "type 8 song block", songDataLength, familyASongBlock<Model>() };
    return layout;
}

const Block<SequencerData08>& SequencerData08::patternLayout()
{
    // Eleven rows of cells take bytes 2 to 705. The next 64 bytes, up to 769, belong to stepBytes
    // and not to a twelfth row of cells, so the settings are sized for 11 rows and end at 881,
    // before the single tail byte.
    static const Block<Model> layout { "type 8 pattern block", patternDataLength,
                                       join<Model> ({ { bytesAt (0, 2, memberOf<Model> (&Model::patternHeader)).refilled() },
                               familyACells<Model> (2, 11 * steps),
                               { bytesAt (706, steps, memberOf<Model> (&Model::stepBytes)).refilled() },
                               familyAPatternSettings<Model> (770, 11),
                               { bytesAt (882, 1, memberOf<Model> (&Model::patternTail)) } }) };
    return layout;
}

int SequencerData08::getGlobalData (juce::uint8* out) const { return writeBlock (globalLayout(), *this, out); }
int SequencerData08::getSongData (juce::uint8* out) const { return writeBlock (songLayout(), *this, out); }
int SequencerData08::getPatternData (juce::uint8* out) const { return writeBlock (patternLayout(), *this, out); }

bool SequencerData08::setGlobalData (const juce::uint8* in, int size) { return readGlobalBlock (in, size); }
bool SequencerData08::setSongData (const juce::uint8* in, int size) { return readBlock (songLayout(), *this, in, size); }
bool SequencerData08::setPatternData (const juce::uint8* in, int size) { return readBlock (patternLayout(), *this, in, size); }
