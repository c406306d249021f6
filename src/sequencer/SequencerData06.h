#pragma once

#include <juce_events/juce_events.h>

#include "sequencer/PatternLayout.h"

/** One pattern of the type-6 compact drum machine: 16 rows of 24 steps, one bit a cell. The
    53-byte image is 5 header bytes, sent as they are, and 48 cell bytes, sent three as four. */
class SequencerData06 : public juce::ChangeBroadcaster
{
public:
    static constexpr int rows = 16;
    static constexpr int steps = 24;
    static constexpr int headerLength = 5;
    static constexpr int cellDataLength = 48;
    static constexpr int imageLength = headerLength + cellDataLength;

    SequencerData06();
    ~SequencerData06() override = default;

    /** Writes the 53-byte image and returns its length. */
    int getData (juce::uint8* out);

    /** Reads the 48 cell bytes. Returns false, changing nothing, for fewer. */
    bool setData (const juce::uint8* in, int size);

    /** Reads the 5 header bytes of a reply into the single fields, posting a change message
        when the first four changed anything. Returns false, changing nothing, for fewer. */
    bool setHeaderData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData06>& headerLayout();
    static const PatternLayout::Block<SequencerData06>& cellLayout();

    //==============================================================================
    /** Cell of row r and step s at 24r + s, 0 or 1. */
    juce::Array<int> cells;
    int patternGroup = 0;
    /** 0 to 15. */
    int pattern = 0;
    /** 1 to 24. */
    int lastStep = steps;
    /** 0 to 3. */
    int scale = 0;
    /** Image byte 4 as the device sent it. */
    int imageByte4 = 0;
};
