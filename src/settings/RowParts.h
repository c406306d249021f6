#pragma once

#include <vector>

#include "settings/SettingRow.h"

/** Small steps that the clock, glide, multi-trigger and velocity rows build and refresh with. */
class RowParts
{
public:
    /** A radio toggle of the row (0 × 0, sized by the layout) in `list` and one item of `box`. */
    static juce::ToggleButton& addOptionToggle (SettingRow& row, juce::OwnedArray<juce::ToggleButton>& list,
                                                juce::FlexBox& box, const juce::String& text, int radioGroup);

    /** A line box as one item of the row's column. */
    static juce::FlexItem lineItem (juce::FlexBox& line, float minWidth, float minHeight, float marginAbove,
                                    float marginBelow);

    /** Sends the values as bytes through the row's callback. A SysEx data byte holds seven bits,
        so a payload with any value outside 0..127 (an empty selection, a bad offset) is not sent. */
    static bool sendSevenBit (SettingRow& row, int packet, int subPacket, const std::vector<int>& values);

    /** The first direct child with this identifier that is a `Control`, or null. A title field
        whose lower-case text equals a control's identifier does not hide the control. */
    template <typename Control>
    static Control* find (const SettingRow& row, const juce::String& identifier)
    {
        for (auto* child : row.getChildren())
            if (child->getComponentID() == identifier)
                if (auto* control = dynamic_cast<Control*> (child))
                    return control;
        return nullptr;
    }

    /** The selected index of the row's list with this identifier, or `fallback` without one. */
    static int selectedIndexOf (const SettingRow& row, const juce::String& identifier, int fallback);
    /** Selects an index in the row's list with this identifier, without notification. */
    static void select (SettingRow& row, const juce::String& identifier, int index);
    /** Shows or hides the row's child with this identifier. */
    static void show (SettingRow& row, const juce::String& identifier, bool shown);
    /** True when the row's toggle with this identifier exists and is on. */
    static bool isOn (const SettingRow& row, const juce::String& identifier);
    /** Sets the row's toggle with this identifier, without notification. */
    static void setOn (SettingRow& row, const juce::String& identifier, bool on);

    /** An integer property of a "MasterData" node; 0 when it is missing. */
    static int intProperty (const juce::ValueTree& node, const juce::Identifier& name);

    /** Gives the row a new height, lays it out and lets its page restack its rows. */
    static void changeRowHeight (SettingRow& row, int height);
};
