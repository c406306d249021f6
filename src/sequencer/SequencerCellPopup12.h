#pragma once

#include "sequencer/SequencerCellPopup.h"

/** Step editor of the type-12 grid: Voice, Accent, Probability, Flam, Repeat, Repeat Ct. and Quan. */
class SequencerCellPopup12 : public SequencerCellPopup
{
public:
    SequencerCellPopup12 (int stepRow, int cellIndex) : SequencerCellPopup (12, stepRow, cellIndex) {}
};
