#pragma once

#include <juce_events/juce_events.h>

#include "sequencer/PatternLayout.h"

/** One pattern of the type-3 compact drum machine: 9 rows (accent and 8 voices) of 16 steps,
    one bit a cell in a 22-byte image that travels as two nibbles a byte. */
class SequencerData03 : public juce::ChangeBroadcaster
{
public:
    static constexpr int rows = 9;
    static constexpr int steps = 16;
    static constexpr int imageLength = 22;

    SequencerData03();
    ~SequencerData03() override = default;

    /** Writes the 22-byte image. */
    void getData (juce::uint8* out);

    /** Reads an image as the device sends it: the grid, scale and last step; patternGroup and
        pattern stay. Returns false, changing nothing, for fewer than 22 bytes. */
    bool setData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData03>& imageLayout();

    //==============================================================================
    /** Cell of row r and step s at 16r + s, 0 or 1. */
    juce::Array<int> cells;
    /** "pattern_group" ("I", "II") and "pattern"; they address the pattern, not in the image. */
    int patternGroup = 0;
    int pattern = 0;
    /** 1 to 16. */
    int lastStep = steps;
    /** 0 to 3. */
    int scale = 0;
};
