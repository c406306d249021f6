#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the step cells of the sequencer grids. */
class SequencerItem : public juce::Component
{
public:
    SequencerItem() = default;
    ~SequencerItem() override = default;

    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerItem)
};
