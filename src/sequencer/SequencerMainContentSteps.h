#pragma once

#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerDrumTableSteps.h"
#include "sequencer/SequencerMainContent.h"

/** The plain step grid of the note and compact drum types: the lane names on the left, the step
    table beside them, both in the content's viewport. */
class SequencerMainContentSteps : public SequencerMainContent
{
public:
    SequencerMainContentSteps (const SequencerStepLayouts::Layout& layout, SequencerController& controller);
    ~SequencerMainContentSteps() override;

    void build (int cellSize) override;
    void scrollToFirstStep() override;
    void resized() override;

    SequencerDrumTableSteps* getTable() const noexcept { return table.get(); }
    SequencerDrumRoll* getRoll() const noexcept { return roll.get(); }

    static constexpr int rollWidth = 140;

private:
    const SequencerStepLayouts::Layout& layout;
    SequencerController& controller;
    juce::Component* body = nullptr;
    std::unique_ptr<SequencerDrumRoll> roll;
    std::unique_ptr<SequencerDrumTableSteps> table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerMainContentSteps)
};
