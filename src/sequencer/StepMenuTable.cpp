#include "sequencer/StepMenuTable.h"

#include "sequencer/StepCodes.h"

namespace StepMenuTable
{
namespace
{
bool isOn (int value)
{
    return value == 1;
}
} // namespace

juce::String SubMenu::titleFor (int value) const
{
    if (isCount)
        return title + StepCodes::repeatCountCaption (value);
    return title + juce::String (isOn (value) ? "On" : "Off");
}

bool SubMenu::isTicked (const Item& item, int value) const
{
    if (isCount)
        return item.value == value;
    return isOn (item.value) == isOn (value);
}

const std::vector<SubMenu>& subMenus()
{
    static const std::vector<SubMenu> menus {
        { "Probabilty:", StepAttribute::probability, false, { { 3, "Off", 0 }, { 4, "On", 1 } } },
        { "Flam:", StepAttribute::flam, false, { { 5, "Off", 0 }, { 6, "On", 1 } } },
        { "Repeat:", StepAttribute::repeat, false, { { 7, "Off", 0 }, { 8, "On", 1 } } },
        { "RepeatCount:", StepAttribute::repeatCount, true, { { 9, "1", 0 }, { 10, "2", 1 }, { 11, "4", 2 }, { 12, "8", 3 } } },
    };
    return menus;
}

bool apply (const StepArrays& arrays, int index, int resultId)
{
    for (const auto& menu : subMenus())
        for (const auto& item : menu.items)
            if (item.resultId == resultId)
                return arrays.write (arrays.find (menu.attribute), index, item.value);
    return false;
}
} // namespace StepMenuTable
