#pragma once

#include "sequencer/SequencerStepPanel.h"

/** The editor page of sequencer type 1. */
class SequnecerPanel_type1 : public SequencerStepPanel
{
public:
    SequnecerPanel_type1() : SequencerStepPanel (1) {}
};
