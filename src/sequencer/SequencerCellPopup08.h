#pragma once

#include "sequencer/SequencerCellPopup.h"

/** Step editor of the type-8 grid: Probability, Flam, Repeat and Repeat Ct. */
class SequencerCellPopup08 : public SequencerCellPopup
{
public:
    SequencerCellPopup08 (int stepRow, int cellIndex) : SequencerCellPopup (8, stepRow, cellIndex) {}
};
