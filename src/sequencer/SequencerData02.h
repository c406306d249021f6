#pragma once

#include <juce_events/juce_events.h>

#include "sequencer/PatternLayout.h"

/** One pattern of the type-2 chord sequencer: up to 32 steps of up to four notes each on a
    121-key range. Its 326-byte image travels in 7-in-8 groups of its own bit order. */
class SequencerData02 : public juce::ChangeBroadcaster
{
public:
    static constexpr int maxSteps = 32;
    static constexpr int notesPerStep = 4;
    static constexpr int imageLength = 326;
    /** Length of the per-step arrays, of which the first 32 entries are used. */
    static constexpr int arrayLength = 128;

    SequencerData02();
    ~SequencerData02() override = default;

    /** Writes the 326-byte image; steps from length on are written as the device's default step. */
    void getData (juce::uint8* out);

    /** Reads an image; steps from the new length on come back empty. Returns false, changing
        nothing, for fewer than 326 bytes. */
    bool setData (const juce::uint8* in, int size);

    static const PatternLayout::Block<SequencerData02>& imageLayout();

    //==============================================================================
    /** Bank and pattern selectors ("1" to "8"); not in the image. */
    int bank = 0;
    int pattern = 0;
    /** Steps in use, 1 to 32. */
    int length = maxSteps;
    /** 50 to 75. */
    int swing = 50;
    /** Semitones, -24 to 36. */
    int transpose = 0;
    /** Step length "1/4" to "1/32T", 0 to 7. */
    int division = 0;
    /** Note slot k of step s at index 4s + k. */
    juce::Array<int> velocities;
    /** Key-roll row of note slot k of step s at index 4s + k; -1 for an empty slot. */
    juce::Array<int> notes;
    /** Per step (index s). */
    juce::Array<int> glides;
    /** A switch no editor sets; it travels with the image. */
    juce::Array<int> auxFlags;
    juce::Array<int> accents;
    juce::Array<int> rests;
    /** As type 0: 0 to 7. */
    juce::Array<int> gates;
    /** As type 0: 0 to 3. */
    juce::Array<int> ratchets;
};
