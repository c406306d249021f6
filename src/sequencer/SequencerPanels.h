#pragma once

#include <memory>

class SequnecerPanel;

/** The sequencer page of a sequencer type; a page saying the sequencer has no editor for a type
    without one. */
namespace SequencerPanels
{
std::unique_ptr<SequnecerPanel> create (int sequencerType);
}
