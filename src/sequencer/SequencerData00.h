#pragma once

#include <juce_events/juce_events.h>

#include "sequencer/PatternLayout.h"

/** One pattern of the type-0 note sequencer: up to 32 steps with gate, ratchet, velocity and four
    switches each. Its image (3 + 4 x length bytes) travels as two nibbles a byte. */
class SequencerData00 : public juce::ChangeBroadcaster
{
public:
    static constexpr int maxSteps = 32;
    static constexpr int maxImageLength = 3 + 4 * maxSteps;
    /** The note code of a step without a note. */
    static constexpr int restCode = 48;

    SequencerData00();
    ~SequencerData00() override = default;

    /** Image length for a pattern of `steps` steps. */
    static int imageLengthFor (int steps);

    /** Writes the image (out holds at least maxImageLength bytes) and returns its length. A step
        without a note is written as a rest and gets its rest set here, with a change message
        when that changed the model, so that the editors show the rest that is saved and sent. */
    int getData (juce::uint8* out);

    /** Reads an image as the device sends it; steps beyond the new length keep their values.
        Returns false, changing nothing, when size is shorter than the image its header announces. */
    bool setData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData00>& imageLayout();

    //==============================================================================
    /** Steps in use, 1 to 32. */
    int length = maxSteps;
    /** Bank and pattern that address the pattern on the device; not in the image. */
    int bank = 0;
    int pattern = 0;
    /** 50 to 75. */
    int swing = 50;
    /** Key-roll row of each step, row 0 the highest key; -1 for none. */
    juce::Array<int> notes;
    /** Gate in eighths of a step minus one, 0 to 7. */
    juce::Array<int> gates;
    /** Repeats minus one, 0 to 3. */
    juce::Array<int> ratchets;
    /** A switch no editor sets; it travels with the image. */
    juce::Array<int> auxFlags;
    juce::Array<int> velocities;
    juce::Array<int> glides;
    juce::Array<int> accents;
    juce::Array<int> rests;
    /** 24 for a 61-key roll, else 0: row 0 is note code 120 - keyOffset. */
    int keyOffset = 0;
    /** Rows of the editor's key roll (the function's key count); decoded notes stay within them. */
    int keyRows = 121;
};
