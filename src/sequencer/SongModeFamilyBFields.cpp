/*
 * Gives the arrays of the family B fields their full lengths, filled with zeros or false, so that
 * they can be indexed before data arrives.
 */
#include "sequencer/SongModeFamilyBFields.h"

SongModeFamilyBFields::SongModeFamilyBFields (int cellCount, int steps, int rows, int trackFlagEntries, int voiceChannels)
{
    // insertMultiple takes index, value and count in this order: (0, 0, cellCount) adds cellCount
    // zeros.
    for (auto* cellArray : { &stepProbability, &stepFlam, &stepRepeat, &stepRepeatCount, &stepQuan, &stepPitch })
        cellArray->insertMultiple (0, 0, cellCount);
    // Nine entries, one for each of the global bytes 5 to 13.
    globalValues5.insertMultiple (0, 0, 9);
    voicechanmap.insertMultiple (0, 0, voiceChannels);
    for (auto* perEntry : { &setlistSections, &setlistRepeats, &songSections, &songRepeats })
        perEntry->insertMultiple (0, 0, 16);
    for (auto* copy : { &filterStepValuesSong, &filterStepValuesGlobal, &filterStepValuesPattern })
        copy->insertMultiple (0, 0, steps);
    for (auto* flags : { &trackFxGlobal, &trackFxSong, &trackFxPattern, &trackMuteGlobal, &trackMuteSong,
                          &trackMutePattern, &trackSoloGlobal, &trackSoloSong, &trackSoloPattern })
        flags->insertMultiple (0, false, trackFlagEntries);
    trackPolymeterLength.insertMultiple (0, 0, rows);
    trackRandom.insertMultiple (0, 0, rows);
    stepRandom.insertMultiple (0, false, steps);
}
