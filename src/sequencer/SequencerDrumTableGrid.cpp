/*
 * Shows the steps of a song-mode pattern as a table and keeps it in step with the model. A change
 * message reaches changeListenerCallback, which refreshes the cells and, when the step count
 * differs, rebuilds the columns and the width before any scrolling. Hovering repaints just the
 * rows and columns involved, and openStepEditor chooses between a menu and a single reused
 * call-out. Rows count from 0 and columns from 1. The table is as large as its content, so
 * scrolling moves the outer viewport rather than the list's own.
 */
#include "sequencer/SequencerDrumTableGrid.h"

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "sequencer/SequencerItemGrid.h"
#include "sequencer/SequencerStepEditor.h"
#include "sequencer/SequencerStepMenu05.h"
#include "sequencer/SequencerTableHeader.h"
#include "widgets/ThemeColours.h"

#include <utility>

namespace
{
constexpr int maxSteps = 64;

/** Menus and call-outs need a display to sit on; a headless run has none. */
bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

SequencerController* currentController()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sequencerController.get() : nullptr;
}
} // namespace

// The type must be one that SongModeGridTraits::forType knows, because the result is dereferenced
// at once. Without a controller no cells exist, and the table stays an empty grid of 64 columns.
SequencerDrumTableGrid::SequencerDrumTableGrid (int sequencerType, int size)
    : traits (*SongModeGridTraits::forType (sequencerType)), cellSize (juce::jmax (1, size)),
      controller (currentController())
{
    setOpaque (true);
    setBufferedToImage (true);
    if (controller != nullptr)
        cells.emplace (*controller, sequencerType);

    listBox.setModel (this);
    listBox.setHeaderHeight (cellSize);
    listBox.setColour (juce::ListBox::backgroundColourId, Zandorvik::greyColour900);
    listBox.setHeader (std::make_unique<SequencerTableHeader> (sequencerType, cellSize));
    // Must follow setHeader, which replaces the header; a listener added earlier would sit on the
    // old one.
    listBox.getHeader().addComponentListener (this);
    listBox.setRowHeight (cellSize);
    listBox.getViewport()->setScrollBarsShown (false, false);
    numColumns = cells ? cells->columnCount (maxSteps) : maxSteps;
    setColumns (numColumns);
    addAndMakeVisible (listBox);

    if (auto* model = listenedModel())
        model->addChangeListener (this);
    // The extra row makes room for the header: with 8 rows and cells of 20 the height is 9 * 20 =
    // 180.
    setSize (tableWidthFor (numColumns), (traits.rows + 1) * cellSize);

    if (traits.stepEditor == SongModeGridTraits::StepEditor::menu)
        onStepMenu = [this] (int row, int column)
        {
            if (! hasDisplay())
                return;
            // The menu may call back after the table has been deleted, so the callback holds a
            // SafePointer and looks the cell up again instead of keeping its address.
            SequencerStepMenu05::show (row, column, [table = juce::Component::SafePointer (this), row, column]
            {
                if (table != nullptr)
                    if (auto* cell = table->cellAt (row, column))
                        cell->refresh();
            });
        };
}

SequencerDrumTableGrid::~SequencerDrumTableGrid()
{
    // The list box owns the header and is destroyed after this body, so the table first detaches
    // itself as listener and as model.
    listBox.getHeader().removeComponentListener (this);
    if (auto* model = listenedModel())
        model->removeChangeListener (this);
    listBox.setModel (nullptr);
}

// Only the addresses are compared here, so a controller that no longer exists is never
// dereferenced. Null then tells the destructor that there is no model left to unregister from.
juce::ChangeBroadcaster* SequencerDrumTableGrid::listenedModel() const
{
    // The controller goes when the device is left, possibly before the page.
    if (controller == nullptr || currentController() != controller || ! cells)
        return nullptr;
    return cells->getFields().model;
}

SequencerTableHeader* SequencerDrumTableGrid::getHeader() const
{
    return dynamic_cast<SequencerTableHeader*> (&listBox.getHeader());
}

int SequencerDrumTableGrid::tableWidthFor (int columns) const
{
    // One cell wider than the columns need: 64 columns of 20 give 65 * 20 = 1300.
    return (columns + 1) * cellSize;
}

void SequencerDrumTableGrid::setColumns (int count)
{
    numColumns = count;
    auto& header = listBox.getHeader();
    header.removeAllColumns();
    // Column ids start at 1 because a JUCE table header does not accept 0 as an id.
    for (int column = 1; column <= count; ++column)
        header.addColumn (juce::String (column), column, cellSize, cellSize, cellSize,
                          juce::TableHeaderComponent::visible);
}

SequencerItemGrid* SequencerDrumTableGrid::cellAt (int row, int column) const
{
    return dynamic_cast<SequencerItemGrid*> (listBox.getCellComponent (column, row));
}

juce::Component* SequencerDrumTableGrid::refreshComponentForCell (int row, int columnId, bool, juce::Component* existing)
{
    if (auto* cell = dynamic_cast<SequencerItemGrid*> (existing))
    {
        // The list hands back old components for other positions as well; one is kept only when
        // its row and column both match, otherwise it is deleted and a new one made.
        if (cell->row == row && cell->column == columnId)
        {
            cell->refresh();
            return cell;
        }
    }
    delete existing;
    if (! juce::isPositiveAndBelow (row, traits.rows) || columnId < 1)
        return nullptr;
    return new SequencerItemGrid (*this, row, columnId);
}

void SequencerDrumTableGrid::refreshFromModel()
{
    if (! cells)
        return;
    const auto count = cells->columnCount (numColumns);
    // The order matters: scrollViewTo works out the far end from getWidth(), so the new width must
    // be set first. A pending scroll to the end stays pending while the count is unchanged.
    if (count != numColumns)
    {
        setColumns (count);
        setSize (tableWidthFor (count), getHeight());
        listBox.updateContent();
        if (std::exchange (scrollToEndPending, false))
            scrollViewTo (-1);
    }
    // Positions without a cell component yield null and are skipped.
    for (int row = 0; row < traits.rows; ++row)
        for (int column = 1; column <= numColumns; ++column)
            if (auto* cell = cellAt (row, column))
                cell->refresh();
    if (onModelRefreshed)
        onModelRefreshed();
}

void SequencerDrumTableGrid::pinHeader (int top)
{
    headerTop = juce::jmax (0, top);
    auto& header = listBox.getHeader();
    header.setTopLeftPosition (header.getX(), headerTop);
}

void SequencerDrumTableGrid::componentMovedOrResized (juce::Component& header, bool, bool)
{
    // Moving the header calls this method again; the check ends that second call, as the header
    // then already sits at headerTop.
    if (header.getY() != headerTop)
        header.setTopLeftPosition (header.getX(), headerTop);
}

void SequencerDrumTableGrid::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Refreshing comes first, so when both scrolls are pending the view ends at the first step.
    refreshFromModel();
    if (! scrollToStartPending)
        return;
    scrollToStartPending = false;
    scrollViewTo (0);
}

void SequencerDrumTableGrid::scrollViewTo (int x)
{
    // At once, on the width just set: a posted scroll would undo the arrow keys pressed meanwhile.
    if (viewport == nullptr || viewport->getViewedComponent() == nullptr)
        return;
    // A table 1300 wide in a view of 800 ends at 500; one narrower than the view ends at 0.
    const auto end = juce::jmax (0, getWidth() - viewport->getViewWidth());
    viewport->setViewPosition (x < 0 ? end : x, viewport->getViewPositionY());
}

void SequencerDrumTableGrid::repaintRow (int row)
{
    for (int column = 1; column <= numColumns; ++column)
        if (auto* cell = cellAt (row, column))
            cell->repaint();
}

void SequencerDrumTableGrid::repaintColumn (int column)
{
    for (int row = 0; row < traits.rows; ++row)
        if (auto* cell = cellAt (row, column))
            cell->repaint();
}

void SequencerDrumTableGrid::setHover (int row, int column)
{
    // The old position is kept because the cells just left need a repaint as well as those
    // entered. onRowHover is called even when the row has not changed.
    const int oldRow = hoverRow, oldColumn = hoverColumn;
    hoverRow = row;
    hoverColumn = column;
    if (row != oldRow)
    {
        repaintRow (oldRow);
        repaintRow (row);
    }
    if (column != oldColumn)
    {
        repaintColumn (oldColumn);
        repaintColumn (column);
        if (auto* header = getHeader())
            header->highlightColumn (column);
    }
    if (onRowHover)
        onRowHover (row);
}

SequencerStepEditor* SequencerDrumTableGrid::getOpenStepEditor() const
{
    // The call-out owns the editor, so the plain openEditor pointer counts only while the
    // SafePointer to the call-out is not null.
    return openCallOut != nullptr ? openEditor : nullptr;
}

void SequencerDrumTableGrid::openStepEditor (int row, int column)
{
    if (! cells || (traits.firstRowWithoutStepEditor && row == 0))
        return;
    const auto index = cells->cellIndex (row, column);
    auto* cell = cellAt (row, column);
    if (index < 0 || cell == nullptr)
        return;
    // Done before the menu branch, so types with a menu and types with an editor both get their
    // keyboard placed.
    if (traits.hasKeyboard && onPlaceKeyboard)
        onPlaceKeyboard (*cell, index);
    if (traits.stepEditor == SongModeGridTraits::StepEditor::menu)
    {
        if (onStepMenu)
            onStepMenu (row, column);
        return;
    }

    const auto area = cell->getScreenBounds();
    if (openCallOut != nullptr)
    {
        // An open call-out is moved and its editor switched to the new step, which avoids closing
        // and reopening it on each click.
        if (openEditor != nullptr)
        {
            openEditor->showStep (row, index);
            openCallOut->updatePosition (area, juce::Desktop::getInstance().getDisplays().getTotalBounds (true));
            return;
        }
        openCallOut->dismiss();
    }
    openEditor = nullptr;
    if (! hasDisplay())
        return;
    auto editor = SequencerStepEditor::create (traits.type, row, index);
    if (editor == nullptr)
        return;
    // The address is taken before the move, after which the call-out owns the editor and the local
    // pointer is null.
    openEditor = editor.get();
    openCallOut = &juce::CallOutBox::launchAsynchronously (std::move (editor), area, nullptr);
}

void SequencerDrumTableGrid::paint (juce::Graphics& g)
{
    // setOpaque (true) promises that every pixel is painted, which this fill fulfils.
    g.fillAll (Zandorvik::greyColour900);
}

void SequencerDrumTableGrid::resized()
{
    listBox.setBounds (getLocalBounds());
}

void SequencerDrumTableGrid::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (viewport == nullptr || viewport->getViewedComponent() == nullptr)
        return;
    const auto position = viewport->getViewPosition();
    switch (traits.wheel)
    {
        case SongModeGridTraits::Wheel::none: break;
        case SongModeGridTraits::Wheel::horizontal:
            // Turning the wheel up moves left: cells of 20 and a deltaY of 0.5 give 20 * (0 - 0.5)
            // = -10 pixels.
            viewport->setViewPosition (position.x + juce::roundToInt ((float) cellSize * (wheel.deltaX - wheel.deltaY)),
                                       position.y);
            break;
        case SongModeGridTraits::Wheel::vertical:
            // Moves one whole cell per event, however large the delta, so rows stay aligned.
            viewport->setViewPosition (position.x, position.y + (wheel.deltaY > 0.0f ? -cellSize : cellSize));
            break;
    }
}
