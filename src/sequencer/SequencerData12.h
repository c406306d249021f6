#pragma once

#include "sequencer/SongModeModel.h"

/** The sequencer state of the type-12 drum machine: 10 rows of 64 steps with voice, accent and values per cell, a pattern name, the setlist and the device's sequencer settings. Its global (232 bytes), song (138) and
    pattern (2071) blocks travel separately, 7-in-8 packed. Scoped settings have a selector
    in the global block: 0 the song copy, 1 the global copy, 2 the pattern copy. */
class SequencerData12 : public SongModeModel<SequencerData12, SongModeSettings::FamilyB>
{
public:
    static constexpr int rows = 10;
    static constexpr int steps = 64;
    static constexpr int cellCount = rows * steps;
    static constexpr int globalDataLength = 232;
    static constexpr int songDataLength = 138;
    static constexpr int patternDataLength = 2071;
    /** Entries of each FX, mute and solo copy. */
    static constexpr int trackFlagEntries = 10;
    /** Entries of the voice-channel map. */
    static constexpr int voiceChannels = 15;

    SequencerData12();
    ~SequencerData12() override = default;

    /** Write one block into out (at least the block's length) and return that length. */
    int getGlobalData (juce::uint8* out) const;
    int getSongData (juce::uint8* out) const;
    int getPatternData (juce::uint8* out) const;

    /** Read one block, then post a change message. Return false, changing nothing, when size
        is shorter than the block. */
    bool setGlobalData (const juce::uint8* in, int size);
    bool setSongData (const juce::uint8* in, int size);
    bool setPatternData (const juce::uint8* in, int size);

    /** Stores bank - 1 in the bank-number copy the selector names, then posts a change message. */
    void setBankNumber (int bank) { storeAndNotify ("banknumber", bank - 1); }

    /** Applies a device setting of the global settings page ("xt318-velocitysens",
        "xt318-chromaticmidi", "xt318-sample_record_mode", "xt318-local_off_en", "voicechanmap_xt318")
        from its value bytes; true when the key is one of them, so that the global block is due. */
    bool setGlobalSetting (const juce::String& key, const Bytes& value);

    static const PatternLayout::Block<SequencerData12>& globalLayout();
    static const PatternLayout::Block<SequencerData12>& songLayout();
    static const PatternLayout::Block<SequencerData12>& patternLayout();

    //==============================================================================
    /** The structure the editor shows: true the song, false the setlist. */
    bool songMode = true;
    /** Cell of row r and step s at 64r + s: 0 off, else on (the editor writes 3 or 0; read back 1 or 0). */
    juce::Array<int> stepOn;
    /** The voice 0 or 1 of the step. */
    juce::Array<int> stepVoice;
    juce::Array<int> stepProbability;
    juce::Array<int> stepFlam;
    juce::Array<int> stepRepeat;
    /** Repeat count code 0 to 3. */
    juce::Array<int> stepRepeatCount;
    /** Offset -23 to 23 as sign and magnitude: 0x80 plus 1 to 23 for a negative one. */
    juce::Array<int> stepQuan;
    juce::Array<int> stepPitch;
    juce::Array<int> stepAccent;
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
    Bytes globalBytes14;
    juce::Array<int> globalValues29;
    Bytes globalBytes36;
    /** Device settings that the global settings page writes. */
    int sample_record_mode = 0;
    int chromaticmidi = 0;
    /** MIDI channel of each voice. */
    Bytes voicechanmap;
    int velocitysens = 0;
    int local_off_en = 0;
    /** Carried as the device sent them. */
    juce::Array<int> globalValues65;
    Bytes globalBytes69;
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
    /** Carried as the device sent them. */
    int globalValue99 = 0;
    Bytes globalBytes182;
    juce::Array<int> globalValues193;
    Bytes songBytes116, songBytes127;
    Bytes patternBytes1948, patternBytes2059;
    int patternValue2070 = 0;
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
