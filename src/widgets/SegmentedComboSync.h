#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SegmentedControl;

/** Mirrors a hidden list box's selection into the segmented control shown in its place,
    also when the selection is set without notification (a read-back). */
class SegmentedComboSync : private juce::Value::Listener
{
public:
    SegmentedComboSync (juce::ComboBox& box, SegmentedControl& segments);
    ~SegmentedComboSync() override;

private:
    void valueChanged (juce::Value&) override;

    juce::ComboBox& box;
    SegmentedControl& segments;
    juce::Value selectedId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedComboSync)
};
