#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "sequencer/SequencerDrumKey.h"

/** The column of drum-row keys, one per name, each `width` wide and `rowHeight` high (an item
    height below 0 means the row height), stacked in a FlexBox. */
class SequencerDrumRoll : public juce::Component
{
public:
    SequencerDrumRoll (int width, int rowHeight, juce::StringArray names, int sequencerType, int itemHeight);
    ~SequencerDrumRoll() override;

    /** Gives this row's key the highlight colour and the previous one its normal colour; -1 none. */
    void highlightRow (int row);

    void resized() override;

    int highlightedRow = -1;
    juce::OwnedArray<SequencerDrumKey> keys;
    const int rollWidth;
    const int rowHeight;
    const int itemHeight;
    const int sequencerType;

private:
    juce::FlexBox layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerDrumRoll)
};
