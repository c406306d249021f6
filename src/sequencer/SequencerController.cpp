#include "sequencer/SequencerController.h"

SequencerController::SequencerController (Zandorvik::Function& f) : function (f)
{
}

SequencerController::~SequencerController() = default;
