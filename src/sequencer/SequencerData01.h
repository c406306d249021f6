#pragma once

#include <juce_events/juce_events.h>

#include "sequencer/PatternLayout.h"

/** One pattern of the type-1 note sequencer: up to 16 steps on a 37-key range with accent and
    slide; the image codes ties and rests as a list of note starts and two step masks. */
class SequencerData01 : public juce::ChangeBroadcaster
{
public:
    static constexpr int maxSteps = 16;
    static constexpr int imageLength = 56;

    SequencerData01();
    ~SequencerData01() override = default;

    /** Writes the 56-byte image; rebuilds stepStarts and rests of the steps in use, with a change
        message when that changed the model, so that the editors show the rests that are sent. */
    void getData (juce::uint8* out);

    /** Reads an image as the device sends it: rest and tie steps repeat the row before them.
        Returns false, changing nothing, for fewer than 56 bytes. */
    bool setData (const juce::uint8* in, int size);

    /** The note list of the image: one entry per note start. */
    struct NoteList
    {
        NoteList();
        juce::Array<int> codes, accents, slides, restBits;
    };

    static const PatternLayout::Block<SequencerData01>& imageLayout();
    static const PatternLayout::Block<NoteList>& noteListLayout();

    //==============================================================================
    /** Selectors that address the pattern ("pattern_group", "pattern_section", "pattern"). */
    int patternGroup = 0;
    int patternSection = 0;
    int pattern = 0;
    /** Image byte 0 as the device sent it. */
    int imageByte0 = 0;
    /** Row of each step, 0 to 36; -1 for none. */
    juce::Array<int> notes;
    juce::Array<int> accents;
    /** Slide into the next step; a slide into the same note is a tie. */
    juce::Array<int> slides;
    int triplet = 0;
    /** Steps in use, 1 to 16. */
    int stepCount = 1;
    /** Image byte 51 as the device sent it. */
    int imageByte51 = 0;
    /** 1 where a note or a rest starts, 0 on a tie. */
    juce::Array<juce::uint8> stepStarts;
    juce::Array<juce::uint8> rests;
    /** Note code of row r is baseNote + 36 - r. */
    int baseNote = 12;
};
