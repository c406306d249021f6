#pragma once

#include "sequencer/SequencerCellPopup.h"

/** Step editor of the type-10 grid: Level (on the rows with levels), Probability, Flam, Repeat, Repeat Ct. and Quan. */
class SequencerCellPopup10 : public SequencerCellPopup
{
public:
    SequencerCellPopup10 (int stepRow, int cellIndex) : SequencerCellPopup (10, stepRow, cellIndex) {}
};
