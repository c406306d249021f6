#pragma once

#include "sequencer/SongModeModel.h"

/** The sequencer state of the type-5 drum machine with song mode: 12 rows of 64 steps. Its global (128 bytes), song (116) and pattern
    (884) blocks travel separately, 7-in-8 packed. Scoped settings have a copy in each block and
    a selector in the global block: 0 the song copy, 1 the global copy, 2 the pattern copy. */
class SequencerData05 : public SongModeModel<SequencerData05, SongModeSettings::FamilyA>
{
public:
    static constexpr int rows = 12;
    static constexpr int steps = 64;
    static constexpr int globalDataLength = 128;
    static constexpr int songDataLength = 116;
    static constexpr int patternDataLength = 884;
    /** Entries of the FX, mute and solo switches. */
    static constexpr int trackEntries = 11;
    static constexpr bool hasAccents = false;

    SequencerData05();
    ~SequencerData05() override = default;

    /** Write one block into out (at least the block's length) and return that length. */
    int getGlobalData (juce::uint8* out) const;
    int getSongData (juce::uint8* out) const;
    int getPatternData (juce::uint8* out) const;

    /** Read one block, then post a change message. Return false, changing nothing, when size
        is shorter than the block. */
    bool setGlobalData (const juce::uint8* in, int size);
    bool setSongData (const juce::uint8* in, int size);
    bool setPatternData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData05>& globalLayout();
    static const PatternLayout::Block<SequencerData05>& songLayout();
    static const PatternLayout::Block<SequencerData05>& patternLayout();

    //==============================================================================
    /** Carried as the device sent them. */
    juce::Array<int> globalParams2;
    /** 3 values. */
    juce::Array<int> extraValues;
};
