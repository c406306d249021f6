/*
 * Builds a popup menu for one step from a shared menu table and writes the chosen item back to the
 * type 5 model. Building and applying each look up the model arrays afresh, so none are held while
 * the menu is open. A cell is first turned into a flat step index, which the other functions take.
 */
#include "sequencer/SequencerStepMenu05.h"

#include "core/CoreController.h"
#include "sequencer/SequencerController.h"
#include "sequencer/StepMenuTable.h"

namespace
{
constexpr int type = 5;

StepArrays type5Arrays()
{
    auto* controller = CoreController::getInstance()->sequencerController.get();
    return controller != nullptr ? StepArrays::of (*controller, type) : StepArrays {};
}
} // namespace

int SequencerStepMenu05::cellIndexOf (int row, int column)
{
    // Row 2, column 3 is step 2 * steps + 2; the 1 is taken off because columns count from 1.
    return row > 0 ? row * SequencerData05::steps + column - 1 : -1;
}

juce::PopupMenu SequencerStepMenu05::build (int cellIndex)
{
    const auto arrays = type5Arrays();
    juce::PopupMenu menu;
    for (const auto& subMenu : StepMenuTable::subMenus())
    {
        const int value = StepArrays::read (arrays.find (subMenu.attribute), cellIndex);
        juce::PopupMenu items;
        for (const auto& item : subMenu.items)
            items.addItem (item.resultId, item.caption, true, subMenu.isTicked (item, value));
        menu.addSubMenu (subMenu.titleFor (value), items, true);
    }
    return menu;
}

bool SequencerStepMenu05::applyResult (int cellIndex, int resultId)
{
    return StepMenuTable::apply (type5Arrays(), cellIndex, resultId);
}

void SequencerStepMenu05::show (int row, int column, std::function<void()> afterResult)
{
    const int cellIndex = cellIndexOf (row, column);
    if (cellIndex < 0)
        return;
    build (cellIndex).showMenuAsync (juce::PopupMenu::Options(),
                                     [cellIndex, afterResult = std::move (afterResult)] (int result)
                                     {
                                         // A menu closed without a choice returns 0, which is no
                                         // result id, so nothing is written, yet afterResult still
                                         // runs.
                                         applyResult (cellIndex, result);
                                         if (afterResult)
                                             afterResult();
                                     });
}
