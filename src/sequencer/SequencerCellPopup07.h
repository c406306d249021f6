#pragma once

#include "sequencer/SequencerCellPopup.h"

/** Step editor of the type-7 grid: Level (on the rows with levels), Probability, Flam, Repeat, Repeat Ct. and Quan. */
class SequencerCellPopup07 : public SequencerCellPopup
{
public:
    SequencerCellPopup07 (int stepRow, int cellIndex) : SequencerCellPopup (7, stepRow, cellIndex) {}
};
