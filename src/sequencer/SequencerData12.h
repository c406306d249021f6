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
    /** Cell of row r and step s at 64r + s: 0 off, else on (the editor writes 3 or 0; read back 1 or 0). */
    juce::Array<int> stepOn;
    /** The voice 0 or 1 of the step. */
    juce::Array<int> stepVoice;
    juce::Array<int> stepAccent;
    /** Carried as the device sent them. */
    juce::Array<int> globalValues29;
    Bytes globalBytes36;
    /** A device setting that the global settings page writes. */
    int local_off_en = 0;
    /** Carried as the device sent them. */
    juce::Array<int> globalValues65;
    Bytes globalBytes69;
    /** Carried as the device sent them. */
    int globalValue99 = 0;
    Bytes globalBytes182;
    juce::Array<int> globalValues193;
    Bytes songBytes116, songBytes127;
    Bytes patternBytes1948, patternBytes2059;
    int patternValue2070 = 0;
};
