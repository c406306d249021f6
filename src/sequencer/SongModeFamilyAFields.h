#pragma once

#include <juce_core/juce_core.h>

/** The fields that the family A song-mode models (types 4, 5, 8) carry alike; each model adds
    its own and lays them all out in its blocks. */
struct SongModeFamilyAFields
{
    using Bytes = juce::Array<juce::uint8>;

    /** Sizes the arrays: cellCount cells, steps filter steps and step switches, trackEntries
        entries per row switch. */
    SongModeFamilyAFields (int cellCount, int steps, int trackEntries);

    /** Cell of model row r and step s at 64r + s; each 0 or 1 (repeat count 0 to 3: 1, 2, 4 or 8). */
    juce::Array<int> cells;
    juce::Array<int> probabilities;
    juce::Array<int> flams;
    juce::Array<int> repeats;
    juce::Array<int> repeatCounts;
    /** Song and pattern the editor addresses; in no block. */
    int song = 0;
    int pattern = 0;
    /** 1 to 64. */
    int patternLength = 16;
    int nextSong = 0;
    int zoom = 100;
    /** Carried as the device sent them. */
    Bytes globalHeader;
    juce::Array<int> globalParams;
    Bytes voiceParams;
    int tempoScope = 0, swingScope = 0, probabilityScope = 0, flamScope = 0, stepSizeScope = 0;
    int filterEnableScope = 0, filterModeScope = 0, filterAutomationScope = 0, polymeterEnableScope = 0;
    int autoAdvanceScope = 0, autoScrollScope = 0, fxBusSendsScope = 0, muteTracksScope = 0, soloTracksScope = 0;
    /** Carried as the device sent them. */
    int extraScope = 0, extraValue = 0;
    int tempoGlobal = 0, tempoSong = 0, tempoPattern = 0;
    int swingGlobal = 0, swingSong = 0, swingPattern = 0;
    int probabilityGlobal = 0, probabilitySong = 0, probabilityPattern = 0;
    int flamGlobal = 0, flamSong = 0, flamPattern = 0;
    int stepSizeGlobal = 0, stepSizeSong = 0, stepSizePattern = 0;
    int filterModeGlobal = 0, filterModeSong = 0, filterModePattern = 0;
    int filterEnableGlobal = 0, filterEnableSong = 0, filterEnablePattern = 0;
    int filterAutomationGlobal = 0, filterAutomationSong = 0, filterAutomationPattern = 0;
    /** The step last picked in the filter-step box, per copy; in no block. */
    int filterStepSelectionGlobal = 0, filterStepSelectionSong = 0, filterStepSelectionPattern = 0;
    int polymeterEnableGlobal = 0, polymeterEnableSong = 0, polymeterEnablePattern = 0;
    int autoAdvanceSong = 0, autoAdvanceGlobal = 0;
    int autoScrollGlobal = 0, autoScrollPattern = 0;
    /** Carried as the device sent it. */
    int patternExtra = 0;
    /** 64 filter step values per copy. */
    Bytes filterStepsSong, filterStepsGlobal, filterStepsPattern;
    /** One switch per row entry, 11 entries per copy. */
    Bytes fxBusSendsGlobal, fxBusSendsSong, fxBusSendsPattern;
    Bytes muteTracksGlobal, muteTracksSong, muteTracksPattern;
    Bytes soloTracksGlobal, soloTracksSong, soloTracksPattern;
    /** Per row: length 1 to 64, and the random choice. */
    Bytes polymeterLengths;
    Bytes trackRandom;
    /** 64 switches, one per step. */
    Bytes stepRandom;
    /** 16 sections: the section's pattern, and its repeats 0 to 100. */
    Bytes songSections;
    Bytes sectionRepeats;
    /** Carried as the device sent them. */
    Bytes songHeader, patternHeader, songTail;
};
