#pragma once

#include "sequencer/SongModeModel.h"

/** The sequencer state of the type-8 drum machine with song mode: an accent row and 10 trigger rows of 64 steps. Its global (132 bytes), song (116) and pattern
    (883) blocks travel separately, 7-in-8 packed. Scoped settings have a copy in each block and
    a selector in the global block: 0 the song copy, 1 the global copy, 2 the pattern copy. */
class SequencerData08 : public SongModeModel<SequencerData08, SongModeSettings::FamilyA>
{
public:
    static constexpr int rows = 12;
    static constexpr int steps = 64;
    static constexpr int globalDataLength = 132;
    static constexpr int songDataLength = 116;
    static constexpr int patternDataLength = 883;
    /** Entries of the FX, mute and solo switches. */
    static constexpr int trackEntries = 11;
    static constexpr bool hasAccents = false;

    SequencerData08();
    ~SequencerData08() override = default;

    /** Write one block into out (at least the block's length) and return that length. */
    int getGlobalData (juce::uint8* out) const;
    int getSongData (juce::uint8* out) const;
    int getPatternData (juce::uint8* out) const;

    /** Read one block, then post a change message. Return false, changing nothing, when size
        is shorter than the block. */
    bool setGlobalData (const juce::uint8* in, int size);
    bool setSongData (const juce::uint8* in, int size);
    bool setPatternData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData08>& globalLayout();
    static const PatternLayout::Block<SequencerData08>& songLayout();
    static const PatternLayout::Block<SequencerData08>& patternLayout();

    //==============================================================================
    /** The first 64 travel in the pattern block as the device sent them. */
    juce::Array<int> stepBytes;
    /** Carried as the device sent them; 11 values. */
    juce::Array<int> extraValues;
    /** 1 value. */
    juce::Array<int> patternTail;
};
