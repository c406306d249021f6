#pragma once

#include "sequencer/SequencerStepPanel.h"

/** The editor page of sequencer type 2. */
class SequnecerPanel_type2 : public SequencerStepPanel
{
public:
    SequnecerPanel_type2() : SequencerStepPanel (2) {}
};
