/*
 * Takes the row count from its own copy of the bank table and looks up each entry's text in the
 * base's sampleInfos.
 */
#include "widgets/SampleInfoTableListBoxModel02.h"

#include "samples/SampleController.h"
#include "samples/SlotArrangementRules.h"
#include "widgets/SampleInfoCell.h"

SampleInfoTableListBoxModel02::SampleInfoTableListBoxModel02() : SampleInfoTableListBoxModel (SampleInfoCell::bankEntry) {}

int SampleInfoTableListBoxModel02::getNumRows()
{
    return bankEntries.size();
}

void SampleInfoTableListBoxModel02::copyLists (const SampleController& controller)
{
    // The base has just refreshed sampleInfos, so both lists match.
    bankEntries = controller.bankSampleTable;
}

void SampleInfoTableListBoxModel02::describe (SampleInfoCell& cell, int row) const
{
    cell.text = SlotArrangementRules::bankEntryText (row, sampleInfos, bankEntries);
}
