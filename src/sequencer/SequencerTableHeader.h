#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The step-number header of a grid's table; the grid adds its columns. One column can be
    marked as current. */
class SequencerTableHeader : public juce::TableHeaderComponent
{
public:
    SequencerTableHeader (int sequencerType, int cellSize);
    ~SequencerTableHeader() override = default;

    /** Marks the header cell of this 1-based column as current and the others as normal; -1 (or a
        column the header does not have) marks none. */
    void highlightColumn (int column);
    int getHighlightedColumn() const noexcept { return highlightedColumn; }

    void paint (juce::Graphics& g) override;

    const int sequencerType;
    const int cellSize;

private:
    int highlightedColumn = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerTableHeader)
};
