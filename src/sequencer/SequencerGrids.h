#pragma once

#include <memory>

class SequencerMainContent;

/** The pattern grid of a song-mode sequencer type, built with this cell size; null for a type
    without one. The editors' panels host it and know it only as a SequencerMainContent. */
namespace SequencerGrids
{
std::unique_ptr<SequencerMainContent> create (int sequencerType, int cellSize);
}
