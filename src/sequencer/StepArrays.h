#pragma once

#include <juce_events/juce_events.h>

class SequencerController;

/** What a step editor edits of one step. */
enum class StepAttribute
{
    level,
    voice,
    accent,
    probability,
    flam,
    repeat,
    repeatCount,
    quan
};

/** The per-step arrays of one song-mode model, by attribute; null where the model has none. */
struct StepArrays
{
    /** The model that holds the arrays; its change message follows every write that changed one. */
    juce::ChangeBroadcaster* model = nullptr;
    juce::Array<int>* on = nullptr;
    juce::Array<int>* level = nullptr;
    juce::Array<int>* voice = nullptr;
    juce::Array<int>* accent = nullptr;
    juce::Array<int>* probability = nullptr;
    juce::Array<int>* flam = nullptr;
    juce::Array<int>* repeat = nullptr;
    juce::Array<int>* repeatCount = nullptr;
    juce::Array<int>* quan = nullptr;

    /** The arrays of the controller's model of a song-mode type (4, 5, 7, 8, 10, 12); none for another. */
    static StepArrays of (SequencerController& controller, int sequencerType);

    juce::Array<int>* find (StepAttribute attribute) const;

    /** The value at index; 0 for a missing array or an index outside it. */
    static int read (const juce::Array<int>* array, int index);
    /** Stores value at index of one of these arrays when the index lies inside it, posting the
        model's change message when that changed it; false, writing nothing, otherwise. */
    bool write (juce::Array<int>* array, int index, int value) const;
};
