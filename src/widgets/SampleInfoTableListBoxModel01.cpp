/*
 * Rows and texts both come from the base's sampleInfos, so they change only with a change message.
 * Cells of this kind have no second text.
 */
#include "widgets/SampleInfoTableListBoxModel01.h"

#include "samples/SlotArrangementRules.h"
#include "widgets/SampleInfoCell.h"

SampleInfoTableListBoxModel01::SampleInfoTableListBoxModel01() : SampleInfoTableListBoxModel (SampleInfoCell::sample) {}

int SampleInfoTableListBoxModel01::getNumRows()
{
    return sampleInfos.size();
}

void SampleInfoTableListBoxModel01::describe (SampleInfoCell& cell, int row) const
{
    cell.text = SlotArrangementRules::sampleText (row, sampleInfos);
}
