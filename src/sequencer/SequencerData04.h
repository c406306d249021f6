#pragma once

#include "sequencer/SongModeModel.h"

/** The sequencer state of the type-4 drum machine with song mode: 12 rows of 64 steps, the top editor row ("TOTAL ACCENT") being model row 11, carried as on bits only. Its global (125 bytes), song (116) and pattern
    (836) blocks travel separately, 7-in-8 packed. Scoped settings have a copy in each block and
    a selector in the global block: 0 the song copy, 1 the global copy, 2 the pattern copy. */
class SequencerData04 : public SongModeModel<SequencerData04, SongModeSettings::FamilyA>
{
public:
    static constexpr int rows = 12;
    static constexpr int steps = 64;
    static constexpr int globalDataLength = 125;
    static constexpr int songDataLength = 116;
    static constexpr int patternDataLength = 836;
    /** Entries of the FX, mute and solo switches. */
    static constexpr int trackEntries = 11;
    static constexpr bool hasAccents = true;

    SequencerData04();
    ~SequencerData04() override = default;

    /** Write one block into out (at least the block's length) and return that length. */
    int getGlobalData (juce::uint8* out) const;
    int getSongData (juce::uint8* out) const;
    int getPatternData (juce::uint8* out) const;

    /** Read one block, then post a change message. Return false, changing nothing, when size
        is shorter than the block. */
    bool setGlobalData (const juce::uint8* in, int size);
    bool setSongData (const juce::uint8* in, int size);
    bool setPatternData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData04>& globalLayout();
    static const PatternLayout::Block<SequencerData04>& songLayout();
    static const PatternLayout::Block<SequencerData04>& patternLayout();

    //==============================================================================
    juce::Array<int> accents;
    /** Carried as the device sent them. */
    juce::Array<int> globalParams2;
    /** 10 values. */
    juce::Array<int> patternTail;
};
