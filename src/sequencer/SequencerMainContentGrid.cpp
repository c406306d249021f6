#include "sequencer/SequencerMainContentGrid.h"

#include "sequencer/SequencerDrumNames.h"
#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerDrumTableGrid.h"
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
    : SequencerMainContent (steps, rows), sequencerType (type), numSteps (steps), numRows (rows), cellSize (size)
{
    setBufferedToImage (true);
    viewport->setScrollBarsShown (false, true, false, true);
    viewport->getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, Zandorvik::themeColour800);
    flexBox->flexDirection = juce::FlexBox::Direction::row;
    flexBox->flexWrap = juce::FlexBox::Wrap::noWrap;
    flexBox->alignContent = juce::FlexBox::AlignContent::flexStart;
    flexBox->justifyContent = juce::FlexBox::JustifyContent::flexStart;
}

SequencerMainContentGrid::~SequencerMainContentGrid()
{
    drumTable = nullptr;
}

void SequencerMainContentGrid::build (int size)
{
    cellSize = juce::jlimit (30, 60, size);
    flexBox->items.clear();

    drumRoll = std::make_unique<SequencerDrumRoll> (rollWidth, cellSize, SequencerDrumNames::forType (sequencerType),
                                                    sequencerType, -1);
    addAndMakeVisible (*drumRoll);

    auto table = std::make_unique<SequencerDrumTableGrid> (sequencerType, cellSize);
    drumTable = table.get();
    drumTable->viewport = viewport;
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
    // The viewport deletes the table it showed before.
    viewport->setViewedComponent (table.release(), true);

    const int viewportHeight = drumTable->getHeight() + viewport->getScrollBarThickness();
    flexBox->items.add (juce::FlexItem (*drumRoll)
                            .withWidth ((float) rollWidth)
                            .withHeight ((float) drumRoll->getHeight())
                            .withMargin (juce::FlexItem::Margin ((float) cellSize, 0.0f, 0.0f, 0.0f)));
    flexBox->items.add (juce::FlexItem (*viewport).withFlex (1.0f).withHeight ((float) viewportHeight));
    setSize (juce::jmax (rollWidth + cellSize, displayWidth() - 80), viewportHeight);
    resized();
}

void SequencerMainContentGrid::resized()
{
    flexBox->performLayout (getLocalBounds());
}

void SequencerMainContentGrid::scrollToFirstStep()
{
    viewport->setViewPosition (0, viewport->getViewPositionY());
    if (drumTable != nullptr)
        drumTable->scrollToStartPending = true;
}
