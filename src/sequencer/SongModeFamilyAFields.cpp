/*
 * Fills the grid, filter, per-row and song arrays with zeros at construction, while carried blocks
 * such as globalHeader and voiceParams start empty.
 */
#include "sequencer/SongModeFamilyAFields.h"

SongModeFamilyAFields::SongModeFamilyAFields (int cellCount, int steps, int trackEntries)
{
    // The arguments are index, value and count: 11 rows of 64 steps need a cellCount of 704, the
    // last cell being 64 * 10 + 63 = 703.
    for (auto* cellArray : { &cells, &probabilities, &flams, &repeats, &repeatCounts })
        cellArray->insertMultiple (0, 0, cellCount);
    for (auto* copy : { &filterStepsSong, &filterStepsGlobal, &filterStepsPattern })
        copy->insertMultiple (0, 0, steps);
    for (auto* perRow : { &fxBusSendsGlobal, &fxBusSendsSong, &fxBusSendsPattern, &muteTracksGlobal, &muteTracksSong,
                           &muteTracksPattern, &soloTracksGlobal, &soloTracksSong, &soloTracksPattern,
                           &polymeterLengths, &trackRandom })
        perRow->insertMultiple (0, 0, trackEntries);
    stepRandom.insertMultiple (0, 0, steps);
    songSections.insertMultiple (0, 0, 16);
    sectionRepeats.insertMultiple (0, 0, 16);
}
