#pragma once

#include "sequencer/SongModeModel.h"

/** The sequencer state of the type-7 drum machine: 16 rows of 64 steps with a level and values per cell, a pattern name, the setlist and the device's sequencer settings. Its global (228 bytes), song (116) and
    pattern (3216) blocks travel separately, 7-in-8 packed. Scoped settings have a selector
    in the global block: 0 the song copy, 1 the global copy, 2 the pattern copy. */
class SequencerData07 : public SongModeModel<SequencerData07, SongModeSettings::FamilyB>
{
public:
    static constexpr int rows = 16;
    static constexpr int steps = 64;
    static constexpr int cellCount = rows * steps;
    static constexpr int globalDataLength = 228;
    static constexpr int songDataLength = 116;
    static constexpr int patternDataLength = 3216;
    /** Entries of each FX, mute and solo copy. */
    static constexpr int trackFlagEntries = 16;
    /** Entries of the voice-channel map. */
    static constexpr int voiceChannels = 16;

    SequencerData07();
    ~SequencerData07() override = default;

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

    /** Applies a device setting of the global settings page ("vx-drum-velocitysens",
        "vx-drum-chromaticmidi", "vx-drum-sample_record_mode", "vx-drum-enhancedmode", "voicechanmap")
        from its value bytes; true when the key is one of them, so that the global block is due. */
    bool setGlobalSetting (const juce::String& key, const Bytes& value);

    static const PatternLayout::Block<SequencerData07>& globalLayout();
    static const PatternLayout::Block<SequencerData07>& songLayout();
    static const PatternLayout::Block<SequencerData07>& patternLayout();

    //==============================================================================
    /** Cell of row r and step s at 64r + s: 0 off, else on (the editor writes 3 or 0). */
    juce::Array<int> stepOn;
    /** 0 to 3. */
    juce::Array<int> stepLevel;
    /** Carried as the device sent them. */
    juce::Array<int> globalValues30;
    Bytes globalBytes37;
    /** A device setting that the global settings page writes. */
    int enhancedmode = 0;
    /** Carried as the device sent them. */
    Bytes globalBytes74;
    /** Carried as the device sent them. */
    int globalValue107 = 0;
    Bytes globalBytes190;
    int globalValue192 = 0;
    Bytes globalBytes193;
    Bytes patternBytes3213;
};
