#pragma once

#include <limits>

#include "sequencer/SequencerMainContent.h"

class SequencerDrumRoll;
class SequencerDrumTableGrid;

/** The container of a song-mode grid (types 4, 5, 7, 8, 10, 12): the drum roll beside a horizontally
    scrolling step table, built for one cell size. The roll starts one cell lower than the table so
    that each key sits beside its row under the step header. Where the page has not the room to
    show every row, the grid takes the room it has and scrolls its rows too, the roll with them. */
class SequencerMainContentGrid : public SequencerMainContent
{
public:
    static constexpr int rollWidth = 180;

    SequencerMainContentGrid (int sequencerType, int numSteps, int numRows, int cellSize);
    ~SequencerMainContentGrid() override;

    /** Replaces the roll and the table with ones of this cell size (30 to 60). */
    void build (int cellSize) override;
    /** Scrolls back to step 1 now and once more after the next model change (a recall's data). */
    void scrollToFirstStep() override;
    /** The next change of the pattern length that changes the columns scrolls to the last step. */
    void scrollToLastStepOnLengthChange() override;
    void scrollByCells (int columns, int rows) override;
    /** At most this height, but never less than the header, three rows and the scroll bar. */
    void fitHeight (int room) override;
    void resized() override;

    SequencerDrumRoll* getDrumRoll() const noexcept { return drumRoll.get(); }
    SequencerDrumTableGrid* getDrumTable() const noexcept { return drumTable; }
    juce::Viewport& getViewport() const noexcept { return *viewport; }
    int getCellSize() const noexcept { return cellSize; }

    const int sequencerType;
    const int numSteps;
    const int numRows;

private:
    /** The height that shows every row. */
    int getFullHeight() const;
    /** Keeps the roll beside the rows in view. */
    void followView (juce::Rectangle<int> visibleArea);
    void applyHeight();

    int cellSize;
    /** The height the page has in view for the grid. */
    int room = std::numeric_limits<int>::max();
    /** Shows the part of the roll beside the rows in view. */
    juce::Component rollView;
    std::unique_ptr<SequencerDrumRoll> drumRoll;
    /** Owned by the viewport. */
    SequencerDrumTableGrid* drumTable = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerMainContentGrid)
};

/** The grid container of one sequencer type. */
template <int type>
class SequencerMainContentOf : public SequencerMainContentGrid
{
public:
    SequencerMainContentOf (int steps, int rows, int size) : SequencerMainContentGrid (type, steps, rows, size)
    {
    }
};
