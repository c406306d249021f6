#pragma once

#include "sequencer/SequencerStepPanel.h"

/** The editor page of sequencer type 6. */
class SequnecerPanel_type6 : public SequencerStepPanel
{
public:
    SequnecerPanel_type6() : SequencerStepPanel (6) {}
};
