#pragma once

#include "sequencer/SequencerDrumTable.h"
#include "sequencer/SequencerStepLayouts.h"

class SequencerController;
class SequencerItemStep;

/** The step table of a plain step grid: one row per lane, one column per step, a cell component
    per step. It listens to the pattern model and refreshes its cells on its change messages. */
class SequencerDrumTableSteps : public SequencerDrumTable
{
public:
    SequencerDrumTableSteps (const SequencerStepLayouts::Layout& layout, SequencerController& controller, int cellSize);
    ~SequencerDrumTableSteps() override;

    /** Shows the model again: values and which steps are in use. */
    void refreshCells();
    /** The cell of a lane and step while it is on screen; null otherwise. */
    SequencerItemStep* getCell (int lane, int step) const;
    juce::TableListBox& getListBox() noexcept { return listBox; }
    int getHeaderHeight() const noexcept { return cellSize; }

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    juce::Component* refreshComponentForCell (int row, int columnId, bool isRowSelected, juce::Component* existing) override;
    int getNumRows() override;
    void resized() override;

    const SequencerStepLayouts::Layout& layout;
    const juce::Array<SequencerStepLayouts::Lane> lanes;

private:
    SequencerController& controller;
    const int cellSize;
    juce::TableListBox listBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerDrumTableSteps)
};
