#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The step menu of the type-5 grid: one sub-menu each for probability, flam, repeat and the
    repeat count of the right-clicked step, whose choice is written straight into the controller's
    type-5 model (its change message redraws the grid; the next store sends it). */
class SequencerStepMenu05
{
public:
    /** The step of a grid cell (row 0-based, column 1-based); -1 for the ACCENT row, which has no menu. */
    static int cellIndexOf (int row, int column);

    /** The menu of a step, from the model's values (all off without a controller). */
    static juce::PopupMenu build (int cellIndex);

    /** Writes the choice of a result id (3 to 12) at the step; false for another result or no controller. */
    static bool applyResult (int cellIndex, int resultId);

    /** Shows the menu of a cell at the mouse; afterResult runs once the menu returned, chosen or not. */
    static void show (int row, int column, std::function<void()> afterResult);
};
