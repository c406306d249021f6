#pragma once

#include "sequencer/SequencerItem.h"
#include "sequencer/SequencerStepLayouts.h"

/** One step cell of a plain step grid: shows its lane's value and edits it in the model in place.
    A click steps the value up (a toggle flips), a right click down, the wheel either way; the
    model's change message then redraws the grid, so other lanes that the edit touched show too. */
class SequencerItemStep : public SequencerItem
{
public:
    SequencerItemStep (const SequencerStepLayouts::Lane& lane, int step);
    ~SequencerItemStep() override = default;

    /** Points the cell at another lane and step (the table reuses cells). */
    void show (const SequencerStepLayouts::Lane& lane, int step);
    /** Writes the value that a step of delta (+1 or -1) gives into the model. */
    void stepValue (int delta);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    int getStep() const noexcept { return step; }
    const SequencerStepLayouts::Lane& getLane() const noexcept { return *lane; }
    /** A step past the pattern's end is drawn dimmed. */
    void setInUse (bool stepInUse);
    bool isInUse() const noexcept { return inUse; }

private:
    const SequencerStepLayouts::Lane* lane;
    int step;
    bool inUse = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerItemStep)
};
