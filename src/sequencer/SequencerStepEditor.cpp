#include "sequencer/SequencerStepEditor.h"

#include "sequencer/SequencerCellPopup07.h"
#include "sequencer/SequencerCellPopup08.h"
#include "sequencer/SequencerCellPopup10.h"
#include "sequencer/SequencerCellPopup12.h"

std::unique_ptr<SequencerStepEditor> SequencerStepEditor::create (int sequencerType, int row, int cellIndex)
{
    switch (sequencerType)
    {
        case 7: return std::make_unique<SequencerCellPopup07> (row, cellIndex);
        // The type-8 ACCENT row has no step attributes.
        case 8: return row > 0 ? std::make_unique<SequencerCellPopup08> (row, cellIndex) : nullptr;
        case 10: return std::make_unique<SequencerCellPopup10> (row, cellIndex);
        case 12: return std::make_unique<SequencerCellPopup12> (row, cellIndex);
        default: return nullptr;
    }
}
