/*
 * Shares the list box's selected-id value, so that any change to it ends in valueChanged.
 */
#include "widgets/SegmentedComboSync.h"

#include "widgets/SegmentedControl.h"

SegmentedComboSync::SegmentedComboSync (juce::ComboBox& b, SegmentedControl& s)
    : box (b), segments (s)
{
    selectedId.referTo (box.getSelectedIdAsValue());
    selectedId.addListener (this);
}

SegmentedComboSync::~SegmentedComboSync()
{
    selectedId.removeListener (this);
}

void SegmentedComboSync::valueChanged (juce::Value&)
{
    // Segments count from 0 like item indexes, not ids; -1, no selection, clears the highlight.
    const int index = box.getSelectedItemIndex();
    if (segments.selectedIndex != index)
    {
        segments.selectedIndex = index;
        segments.repaint();
    }
}
