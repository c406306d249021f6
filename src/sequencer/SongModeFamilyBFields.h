#pragma once

#include <juce_core/juce_core.h>

/** The fields that the family B song-mode models (types 7, 10, 12) carry alike; each model adds
    its own and lays them all out in its blocks. */
struct SongModeFamilyBFields
{
    using Bytes = juce::Array<juce::uint8>;

    /** Sizes the arrays: cellCount cells, steps filter steps and step flags, rows track values,
        trackFlagEntries entries per FX, mute and solo copy, voiceChannels map entries. */
    SongModeFamilyBFields (int cellCount, int steps, int rows, int trackFlagEntries, int voiceChannels);

    /** The structure the editor shows: true the song, false the setlist. */
    bool songMode = true;
    juce::Array<int> stepProbability;
    juce::Array<int> stepFlam;
    juce::Array<int> stepRepeat;
    /** Repeat count code 0 to 3. */
    juce::Array<int> stepRepeatCount;
    /** Offset -23 to 23 as sign and magnitude: 0x80 plus 1 to 23 for a negative one. */
    juce::Array<int> stepQuan;
    juce::Array<int> stepPitch;
    /** Song and pattern, 0-based: the address bytes of requests and stores. */
    int song = 0;
    int pattern = 0;
    /** 1 to 64. */
    int patternLength = 16;
    int nextSong = 0;
    /** In no block. */
    int zoom = 100;
    /** At most 16 characters in the block. */
    juce::String patternName;
    /** Carried as the device sent them. */
    Bytes globalHeader;
    /** Carried as the device sent them (byte 6 held minus 99). */
    juce::Array<int> globalValues5;
    /** Carried as the device sent them; sized by each type. */
    Bytes globalBytes14;
    /** Device settings that the global settings page writes. */
    int sample_record_mode = 0;
    int chromaticmidi = 0;
    /** MIDI channel of each voice. */
    Bytes voicechanmap;
    int velocitysens = 0;
    int tempoScope = 0, swingScope = 0, probabilityScope = 0, flamScope = 0, filterModeScope = 0;
    int filterEnableScope = 0, filterAutomationScope = 0, polymeterEnableScope = 0, stepSizeScope = 0;
    int metronomeScope = 0, autoScrollScope = 0, fxBusSendsScope = 0, muteTracksScope = 0, soloTracksScope = 0;
    int bankNumberScope = 0;
    int tempoGlobal = 0, tempoSong = 0, tempoPattern = 0;
    int swingGlobal = 0, swingSong = 0, swingPattern = 0;
    int probabilityGlobal = 0, probabilitySong = 0, probabilityPattern = 0;
    int flamGlobal = 0, flamSong = 0, flamPattern = 0;
    int filterModeGlobal = 0, filterModeSong = 0, filterModePattern = 0;
    int filterEnableGlobal = 0, filterEnableSong = 0, filterEnablePattern = 0;
    int filterAutomationGlobal = 0, filterAutomationSong = 0, filterAutomationPattern = 0;
    int polymeterEnableGlobal = 0, polymeterEnableSong = 0, polymeterEnablePattern = 0;
    int stepSizeGlobal = 0, stepSizeSong = 0, stepSizePattern = 0;
    int metronomeGlobal = 0, metronomeSong = 0, metronomePattern = 0;
    int autoScrollGlobal = 0, autoScrollPattern = 0;
    /** Bank number minus 1. */
    int bankNumberGlobal = 0, bankNumberSong = 0, bankNumberPattern = 0;
    /** The step last chosen in the "filterstepvalues" box, per copy; in no block. */
    int filterStepIndexGlobal = 0, filterStepIndexSong = 0, filterStepIndexPattern = 0;
    /** The setlist: each entry's item in the "songsection" list, and its repeats. */
    Bytes setlistSections, setlistRepeats;
    /** 64 filter step values per copy. */
    Bytes filterStepValuesSong, filterStepValuesGlobal, filterStepValuesPattern;
    juce::Array<bool> trackFxGlobal, trackFxSong, trackFxPattern;
    juce::Array<bool> trackMuteGlobal, trackMuteSong, trackMutePattern;
    juce::Array<bool> trackSoloGlobal, trackSoloSong, trackSoloPattern;
    Bytes trackPolymeterLength;
    Bytes trackRandom;
    /** One flag per step column. */
    juce::Array<bool> stepRandom;
    /** The song: each section's item in the "songsection" list, and its repeats. */
    Bytes songSections, songRepeats;
    /** Carried as the device sent them. */
    Bytes songHeader, patternHeader;
};
