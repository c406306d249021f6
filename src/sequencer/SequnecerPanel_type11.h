#pragma once

#include "sequencer/SequencerStepPanel.h"

/** The editor page of sequencer type 11. */
class SequnecerPanel_type11 : public SequencerStepPanel
{
public:
    SequnecerPanel_type11() : SequencerStepPanel (11) {}
};
