#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Base of the grid containers: one viewport and one row FlexBox. Its two constructor arguments
    play no part. The derived grid holds the step and row counts, the cell size, the drum roll and
    table. */
class SequencerMainContent : public juce::Component
{
public:
    SequencerMainContent (int, int);
    ~SequencerMainContent() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}

    /** Builds (again) the roll and the table with this cell size. */
    virtual void build (int /*cellSize*/) {}
    /** Scrolls the grid back to its first step. */
    virtual void scrollToFirstStep() {}
    /** Scrolls the grid to its last step once its columns follow a new pattern length. */
    virtual void scrollToLastStepOnLengthChange() {}
    /** Moves the grid's view by whole cells; the view stays on the table. */
    virtual void scrollByCells (int /*columns*/, int /*rows*/) {}
    /** Takes at most this height where the page has that much room in view. */
    virtual void fitHeight (int /*room*/) {}

    /** Asks the panel to place its floating keyboard next to this cell (types 7, 10, 12). */
    std::function<void (juce::Component& cell, int cellIndex)> onPlaceKeyboard;

protected:
    /** Shows its steps in this viewport, which it owns, instead of a plain one. */
    explicit SequencerMainContent (juce::Viewport* ownViewport);

    juce::Viewport* viewport = nullptr;
    juce::FlexBox* flexBox = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerMainContent)
};
