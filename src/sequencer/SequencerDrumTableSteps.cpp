/*
 * Shows lanes as rows and steps as columns, and refreshes the cells whenever the pattern model
 * reports a change. The layout supplies the lanes, the step count and the model, all read through
 * the controller, which must outlive the table because the destructor still asks it for the model.
 * A refresh makes the list call refreshComponentForCell, which reuses cells where it can.
 */
#include "sequencer/SequencerDrumTableSteps.h"

#include "sequencer/SequencerController.h"
#include "sequencer/SequencerItemStep.h"
#include "sequencer/SequencerTableHeader.h"
#include "widgets/ThemeColours.h"

SequencerDrumTableSteps::SequencerDrumTableSteps (const SequencerStepLayouts::Layout& stepLayout, SequencerController& c, int size)
    : layout (stepLayout), lanes (stepLayout.lanes (c)), controller (c), cellSize (size)
{
    auto header = std::make_unique<SequencerTableHeader> (layout.type, cellSize);
    for (int step = 1; step <= layout.steps; ++step)
        header->addColumn (juce::String (step), step, cellSize, cellSize, cellSize, juce::TableHeaderComponent::notResizableOrSortable);
    listBox.setHeader (std::move (header));
    listBox.setHeaderHeight (cellSize);
    listBox.setRowHeight (cellSize);
    listBox.setColour (juce::ListBox::backgroundColourId, Zandorvik::greyColour900);
    listBox.setOutlineThickness (0);
    // The whole table is shown; the grid's viewport scrolls it.
    listBox.getViewport()->setScrollBarsShown (false, false);
    listBox.setModel (this);
    addAndMakeVisible (listBox);
    // The extra row is the header: 16 steps and 4 lanes with cells of 20 give 320 by 100.
    setSize (layout.steps * cellSize, cellSize * (lanes.size() + 1));
    layout.model (controller).addChangeListener (this);
}

SequencerDrumTableSteps::~SequencerDrumTableSteps()
{
    layout.model (controller).removeChangeListener (this);
    listBox.setModel (nullptr);
}

void SequencerDrumTableSteps::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refreshCells();
}

void SequencerDrumTableSteps::refreshCells()
{
    listBox.updateContent();
    listBox.repaint();
}

SequencerItemStep* SequencerDrumTableSteps::getCell (int lane, int step) const
{
    // Steps count from 0 and column ids from 1, so step 0 is column 1.
    return dynamic_cast<SequencerItemStep*> (listBox.getCellComponent (step + 1, lane));
}

int SequencerDrumTableSteps::getNumRows()
{
    return lanes.size();
}

juce::Component* SequencerDrumTableSteps::refreshComponentForCell (int row, int columnId, bool, juce::Component* existing)
{
    // The list passes ownership of the existing component, so it must be deleted whenever it is
    // not returned.
    if (! juce::isPositiveAndBelow (row, lanes.size()) || ! juce::isPositiveAndBelow (columnId - 1, layout.steps))
    {
        delete existing;
        return nullptr;
    }
    auto* cell = dynamic_cast<SequencerItemStep*> (existing);
    if (cell == nullptr)
    {
        delete existing;
        cell = new SequencerItemStep (lanes.getReference (row), columnId - 1);
    }
    // A reused cell may come from another lane or step, so it is always pointed at the current
    // one.
    cell->show (lanes.getReference (row), columnId - 1);
    // With 12 steps in use, column 12 (step 11) still counts as in use and column 13 does not.
    cell->setInUse (columnId <= layout.stepsInUse (controller));
    return cell;
}

void SequencerDrumTableSteps::resized()
{
    listBox.setBounds (getLocalBounds());
}
