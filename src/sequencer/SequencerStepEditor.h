#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The call-out editor of one step cell of a song-mode grid (types 4, 7, 8, 10, 12). The grid opens
    it in a CallOutBox; while that box is open the grid moves it to the next step it is asked for
    instead of opening a second one. */
class SequencerStepEditor : public juce::Component
{
public:
    /** Shows and edits the step at this cell index of this grid row. */
    virtual void showStep (int row, int cellIndex) = 0;

    /** The editor of the type, showing that step; null for a type without one and for the
        accent row of types 4 and 8 (row 0), whose steps have no attributes. */
    static std::unique_ptr<SequencerStepEditor> create (int sequencerType, int row, int cellIndex);
};
