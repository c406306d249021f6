/*
 * Lays a drum roll beside a scrolling step table and keeps the two aligned. build makes both parts
 * and wires their callbacks; until then the grid is empty and the other methods cope with a
 * missing table. Each move of the viewport ends in followView, which shifts the roll and pins the
 * header. The height follows from the table, the cell size and the room last given to fitHeight.
 */
#include "sequencer/SequencerMainContentGrid.h"

#include "sequencer/SequencerDrumNames.h"
#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerDrumTableGrid.h"
#include "sequencer/SequencerGridViewport.h"
#include "widgets/ThemeColours.h"

namespace
{
/** The width of the main display's user area; a full-HD width without a display. */
int displayWidth()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea.getWidth();
    return 1920;
}
} // namespace

SequencerMainContentGrid::SequencerMainContentGrid (int type, int steps, int rows, int size)
    : SequencerMainContent (new SequencerGridViewport()), sequencerType (type), numSteps (steps), numRows (rows),
      cellSize (size)
{
    setBufferedToImage (true);
    // The last argument keeps sideways scrolling possible even when the horizontal bar is not
    // shown.
    viewport->setScrollBarsShown (true, true, false, true);
    for (auto* bar : { &viewport->getVerticalScrollBar(), &viewport->getHorizontalScrollBar() })
        bar->setColour (juce::ScrollBar::thumbColourId, Zandorvik::themeColour800);
    addAndMakeVisible (rollView);
    // The cast holds because this constructor itself passed a SequencerGridViewport to the base.
    static_cast<SequencerGridViewport*> (viewport)->onVisibleAreaChanged = [this] (juce::Rectangle<int> area)
    {
        followView (area);
    };
    flexBox->flexDirection = juce::FlexBox::Direction::row;
    flexBox->flexWrap = juce::FlexBox::Wrap::noWrap;
    flexBox->alignContent = juce::FlexBox::AlignContent::flexStart;
    flexBox->justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

SequencerMainContentGrid::~SequencerMainContentGrid()
{
    // The base deletes the viewport, which must not call back into this grid while it goes.
    static_cast<SequencerGridViewport*> (viewport)->onVisibleAreaChanged = nullptr;
    // The table is only borrowed: the viewport deletes it when the base destructor deletes the
    // viewport.
    drumTable = nullptr;
}

void SequencerMainContentGrid::build (int size)
{
    // A size of 20 becomes 30 and one of 75 becomes 60.
    cellSize = juce::jlimit (30, 60, size);
    // Without this a second build would add the roll view and the viewport to the row again.
    flexBox->items.clear();

    drumRoll = std::make_unique<SequencerDrumRoll> (rollWidth, cellSize, SequencerDrumNames::forType (sequencerType),
                                                    sequencerType, -1);
    rollView.addAndMakeVisible (*drumRoll);

    auto table = std::make_unique<SequencerDrumTableGrid> (sequencerType, cellSize);
    // Set before the viewport takes the table over, since that swap can report a new visible area
    // and so reach followView.
    drumTable = table.get();
    drumTable->viewport = viewport;
    // The callbacks look up drumRoll when they run instead of capturing it, so they never hold on
    // to a roll that a later build has replaced.
    drumTable->onRowHover = [this] (int row)
    {
        if (drumRoll != nullptr)
            drumRoll->highlightRow (row);
    };
    drumTable->onPlaceKeyboard = [this] (juce::Component& cell, int cellIndex)
    {
        if (onPlaceKeyboard)
            onPlaceKeyboard (cell, cellIndex);
    };
    // A row length typed into a key shows at once; the keys follow the model's lengths.
    drumTable->onModelRefreshed = [this]
    {
        if (drumRoll != nullptr)
            for (auto* key : drumRoll->keys)
                key->refreshLength();
    };
    // The keys belong to the new roll, so they are wired again on every build.
    for (auto* key : drumRoll->keys)
        key->onLengthChanged = [this] (int)
        {
            if (drumTable != nullptr)
                drumTable->refreshFromModel();
        };
    // The viewport deletes the table it showed before.
    viewport->setViewedComponent (table.release(), true);

    // The roll's column; followView gives the roll's view its place below the step header.
    flexBox->items.add (juce::FlexItem (rollView).withWidth ((float) rollWidth));
    flexBox->items.add (juce::FlexItem (*viewport).withFlex (1.0f));
    // A display 1920 wide gives 1840; a very narrow one still leaves the roll and one column.
    setSize (juce::jmax (rollWidth + cellSize, displayWidth() - 80), getHeight());
    applyHeight();
    // setSize calls resized only when the size changes, so a rebuild at the same size needs this
    // call to lay out the new parts.
    resized();
}

int SequencerMainContentGrid::getFullHeight() const
{
    return drumTable != nullptr ? drumTable->getHeight() + viewport->getScrollBarThickness() : 0;
}

void SequencerMainContentGrid::fitHeight (int newRoom)
{
    room = newRoom;
    applyHeight();
}

void SequencerMainContentGrid::applyHeight()
{
    const int full = getFullHeight();
    // With cells of 40 and a bar of 10 the least is 170. If the full height is 690, a room of 500
    // gives 500, 100 gives 170, and the initial unlimited room gives 690. The jmin keeps the lower
    // limit from exceeding the upper one when the table is short or not built.
    const int least = juce::jmin (full, 4 * cellSize + viewport->getScrollBarThickness());
    setSize (getWidth(), juce::jlimit (least, full, room));
}

void SequencerMainContentGrid::resized()
{
    flexBox->performLayout (getLocalBounds());
    // Must follow the layout, which stretches the roll's view over the full height, header
    // included.
    followView (viewport->getViewArea());
}

void SequencerMainContentGrid::followView (juce::Rectangle<int> visibleArea)
{
    // The step numbers stay on top; each key stays beside its row, below them.
    if (drumTable != nullptr)
        drumTable->pinHeader (visibleArea.getY());
    // With cells of 40 and the view scrolled down by 80, the roll sits at -80 in a view that
    // starts at 40. A key at 80 in the roll then shows at 40, level with its row at 120 in the
    // table.
    rollView.setBounds (0, cellSize, rollWidth, juce::jmax (0, visibleArea.getHeight() - cellSize));
    if (drumRoll != nullptr)
        drumRoll->setTopLeftPosition (0, -visibleArea.getY());
}

void SequencerMainContentGrid::scrollByCells (int columns, int rows)
{
    // Turns cells into pixels: with cells of 40, 4 columns and -1 row move the view by 160 and
    // -40. The viewport limits the result to the table.
    viewport->setViewPosition (viewport->getViewPosition() + juce::Point<int> (columns * cellSize, rows * cellSize));
}

void SequencerMainContentGrid::scrollToFirstStep()
{
    // Only the column goes back; the rows in view stay.
    viewport->setViewPosition (0, viewport->getViewPositionY());
    if (drumTable != nullptr)
        drumTable->scrollToStartPending = true;
}

void SequencerMainContentGrid::scrollToLastStepOnLengthChange()
{
    // Nothing scrolls yet; the table holds the request. Before the first build it is dropped.
    if (drumTable != nullptr)
        drumTable->scrollToEndPending = true;
}
