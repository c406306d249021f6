#pragma once

#include "sequencer/SequencerCellPopup.h"

/** Step editor of the type-4 grid: Accent, Probability, Flam, Repeat and Repeat Ct. */
class SequencerCellPopup04 : public SequencerCellPopup
{
public:
    SequencerCellPopup04 (int stepRow, int cellIndex) : SequencerCellPopup (4, stepRow, cellIndex) {}
};
