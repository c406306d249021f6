#pragma once

#include <vector>

#include "sequencer/StepArrays.h"

/** The type-5 step menu as data: its sub-menus, their items with result ids, titles and ticks,
    and the write a chosen result makes. */
namespace StepMenuTable
{
struct Item
{
    int resultId;
    const char* caption;
    int value;
};

struct SubMenu
{
    /** Title before the value shown: "Probabilty:" and so on. */
    const char* title;
    StepAttribute attribute;
    /** On/off sub-menus show "On" or "Off" after the title; the count one shows the count. */
    bool isCount;
    std::vector<Item> items;

    /** The title for a step holding value: "Probabilty:On", "RepeatCount:4", "RepeatCount:" alone
        for a count without a caption. */
    juce::String titleFor (int value) const;
    /** Whether an item is ticked for a step holding value (an on/off value counts as on only at 1). */
    bool isTicked (const Item& item, int value) const;
};

const std::vector<SubMenu>& subMenus();

/** Writes the value of the item with this result id at index of its array, when the index lies
    inside it; false, writing nothing, for any other result (0 is a dismissed menu). */
bool apply (const StepArrays& arrays, int index, int resultId);
} // namespace StepMenuTable
