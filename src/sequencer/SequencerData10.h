#pragma once

#include "sequencer/SongModeModel.h"

/** The sequencer state of the type-10 drum machine: 12 voices on 8 tracks of 64 steps (some pairs of voices share a track, told apart by the cell value), a pattern name, the setlist and the device's sequencer settings. Its global (212 bytes), song (116) and
    pattern (1662) blocks travel separately, 7-in-8 packed. Scoped settings have a selector
    in the global block: 0 the song copy, 1 the global copy, 2 the pattern copy. */
class SequencerData10 : public SongModeModel<SequencerData10, SongModeSettings::FamilyB>
{
public:
    static constexpr int rows = 8;
    static constexpr int steps = 64;
    static constexpr int cellCount = rows * steps;
    static constexpr int globalDataLength = 212;
    static constexpr int songDataLength = 116;
    static constexpr int patternDataLength = 1662;
    /** Entries of each FX, mute and solo copy. */
    static constexpr int trackFlagEntries = 16;
    /** Entries of the voice-channel map. */
    static constexpr int voiceChannels = 12;

    SequencerData10();
    ~SequencerData10() override = default;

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

    /** Applies a device setting of the global settings page ("qdr-velocitysens",
        "qdr-chromaticmidi", "qdr-sample_record_mode", "qdr-local_off_en", "voicechanmap_qdr")
        from its value bytes; true when the key is one of them, so that the global block is due. */
    bool setGlobalSetting (const juce::String& key, const Bytes& value);

    /** The track of an editor row (voice), or -1. */
    static int trackOfRow (int row);
    /** The cell value the editor writes to turn a row's step on: 2 or 3, 0 for an unknown row. */
    static int cellValueOfRow (int row);

    static const PatternLayout::Block<SequencerData10>& globalLayout();
    static const PatternLayout::Block<SequencerData10>& songLayout();
    static const PatternLayout::Block<SequencerData10>& patternLayout();

    //==============================================================================
    /** Cell of track t and step s at 64t + s; not written, read back as the cell's value. */
    juce::Array<int> stepOn;
    /** The cell's value 0 to 3: which voice of a shared track plays (the editor writes 2 or 3). */
    juce::Array<int> stepLevel;
    /** Carried as the device sent them. */
    juce::Array<int> globalValues30;
    Bytes globalBytes37;
    /** A device setting that the global settings page writes. */
    int local_off_en = 0;
    /** Carried as the device sent them. */
    juce::Array<int> globalValues61;
    Bytes globalBytes65;
    /** Carried as the device sent them. */
    int globalValue91 = 0;
    Bytes globalBytes174;
    int globalValue176 = 0;
    Bytes globalBytes177;
    Bytes patternBytes1661;
};
