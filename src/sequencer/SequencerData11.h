#pragma once

#include <juce_events/juce_events.h>

#include "sequencer/PatternLayout.h"

/** One pattern of the type-11 compact drum machine: 13 voices of 32 steps, seven cells a byte,
    in a 69-byte image whose bytes are all below 0x80 and travel as they are. */
class SequencerData11 : public juce::ChangeBroadcaster
{
public:
    static constexpr int rows = 13;
    static constexpr int steps = 32;
    static constexpr int imageLength = 69;

    SequencerData11();
    ~SequencerData11() override = default;

    /** Writes the 69-byte image and returns 69. */
    int getData (juce::uint8* out);

    /** Reads a 69-byte image, header and cells. Returns false, changing nothing, for fewer. */
    bool setData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData11>& imageLayout();

    //==============================================================================
    /** Cell of voice v and step s at 32v + s, 0 or 1. */
    juce::Array<int> cells;
    /** 0 or 1 from the editor; the four header fields hold what a reply or file brought, 0 to 127. */
    int patternGroup = 0;
    /** 0 to 15 from the editor. */
    int pattern = 0;
    /** 0 to 3 from the editor. */
    int scale = 0;
    /** 1 to 32 from the editor. */
    int lastStep = steps;
};
