/*
 * Chooses the call-out editor of a step cell by sequencer type. The result is null for types
 * without one and for accent rows, so a caller has to check it before opening a box.
 */
#include "sequencer/SequencerStepEditor.h"

#include "sequencer/SequencerCellPopup04.h"
#include "sequencer/SequencerCellPopup07.h"
#include "sequencer/SequencerCellPopup08.h"
#include "sequencer/SequencerCellPopup10.h"
#include "sequencer/SequencerCellPopup12.h"

std::unique_ptr<SequencerStepEditor> SequencerStepEditor::create (int sequencerType, int row, int cellIndex)
{
    // In the conditional cases nullptr becomes an empty pointer of the popup's class, which then
    // converts to the base pointer on return.
    switch (sequencerType)
    {
        // The accent rows of types 4 and 8 (grid row 0) have no step attributes.
        case 4: return row > 0 ? std::make_unique<SequencerCellPopup04> (row, cellIndex) : nullptr;
        case 7: return std::make_unique<SequencerCellPopup07> (row, cellIndex);
        case 8: return row > 0 ? std::make_unique<SequencerCellPopup08> (row, cellIndex) : nullptr;
        case 10: return std::make_unique<SequencerCellPopup10> (row, cellIndex);
        case 12: return std::make_unique<SequencerCellPopup12> (row, cellIndex);
        default: return nullptr;
    }
}
