#pragma once

#include "sequencer/SequencerStepPanel.h"

/** The editor page of sequencer type 0. */
class SequnecerPanel_type0 : public SequencerStepPanel
{
public:
    SequnecerPanel_type0() : SequencerStepPanel (0) {}
};
