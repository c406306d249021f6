#include "sequencer/SequencerGrids.h"

#include "sequencer/SequencerMainContent.h"

std::unique_ptr<SequencerMainContent> SequencerGrids::create (int, int)
{
    return nullptr;
}
