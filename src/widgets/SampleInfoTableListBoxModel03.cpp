/*
 * Resolves each row in two steps, from slot to bank entry and from bank entry to sample, and
 * therefore copies both tables together.
 */
#include "widgets/SampleInfoTableListBoxModel03.h"

#include "core/CoreController.h"
#include "samples/SampleController.h"
#include "samples/SlotArrangementRules.h"
#include "widgets/SampleInfoCell.h"

SampleInfoTableListBoxModel03::SampleInfoTableListBoxModel03() : SampleInfoTableListBoxModel (SampleInfoCell::slot) {}

int SampleInfoTableListBoxModel03::getNumRows()
{
    return slotEntries.size();
}

void SampleInfoTableListBoxModel03::copyLists (const SampleController& controller)
{
    slotEntries = controller.bankSampleNumbers;
    bankEntries = controller.bankSampleTable;
}

void SampleInfoTableListBoxModel03::describe (SampleInfoCell& cell, int row) const
{
    auto* core = CoreController::getInstanceIfExists();
    const auto* controller = core != nullptr ? core->sampleController.get() : nullptr;
    // The names are read from the controller when the cell is filled, unlike the copied lists;
    // without a controller the rules get an empty list.
    cell.text = SlotArrangementRules::slotText (row, controller != nullptr ? controller->slotNames : juce::StringArray());
    cell.secondText = SlotArrangementRules::slotSampleText (row, sampleInfos, slotEntries, bankEntries);
}
