#pragma once

#include <juce_core/juce_core.h>

/** The Level buttons of a step editor for one grid row: whether the row has them, how many,
    their captions and the levels they store, and which step values are the row's own (the rows
    of a shared type-10 track tell their voices apart by the value). */
struct StepLevels
{
    int buttonCount = 0;
    /** Caption number of the first button; the next ones count on from it. */
    int firstCaption = 1;
    /** Level the first button stores; the next ones count on from it. */
    int firstLevel = 1;
    /** The step values that sound this row's voice. */
    int ownFrom = 1;
    int ownTo = 3;

    /** The Level row of a grid row of a type; no buttons for a row or type without levels. */
    static StepLevels of (int sequencerType, int row);

    bool isShown() const { return buttonCount > 0; }
    juce::String caption (int button) const { return juce::String (firstCaption + button); }
    int level (int button) const { return firstLevel + button; }
    /** True when a step holding this value is on for this row. */
    bool ownsStep (int stepValue) const { return stepValue >= ownFrom && stepValue <= ownTo; }
};
