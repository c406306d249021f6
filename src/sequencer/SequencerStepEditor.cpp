#include "sequencer/SequencerStepEditor.h"

std::unique_ptr<SequencerStepEditor> SequencerStepEditor::create (int, int, int)
{
    return nullptr;
}
