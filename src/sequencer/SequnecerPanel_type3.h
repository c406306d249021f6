#pragma once

#include "sequencer/SequencerStepPanel.h"

/** The editor page of sequencer type 3. */
class SequnecerPanel_type3 : public SequencerStepPanel
{
public:
    SequnecerPanel_type3() : SequencerStepPanel (3) {}
};
