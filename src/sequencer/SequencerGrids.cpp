/*
 * Builds the pattern grid for a sequencer type number chosen at run time. The number is turned
 * into a template instance through a table of function pointers, and the row count comes from the
 * type's traits.
 */
#include "sequencer/SequencerGrids.h"

#include "sequencer/SequencerGridTypes.h"
#include "sequencer/SongModeGridTraits.h"

namespace
{
template <int type>
std::unique_ptr<SequencerMainContent> makeGrid (int rows, int cellSize)
{
    auto grid = std::make_unique<SequencerMainContentOf<type>> (64, rows, cellSize);
    // The constructor makes neither roll nor table, so build must run before the grid is handed
    // out.
    grid->build (cellSize);
    return grid;
}

using Maker = std::unique_ptr<SequencerMainContent> (*) (int rows, int cellSize);

Maker makerOf (int type)
{
    switch (type)
    {
        case 4: return makeGrid<4>;
        case 5: return makeGrid<5>;
        case 7: return makeGrid<7>;
        case 8: return makeGrid<8>;
        case 10: return makeGrid<10>;
        case 12: return makeGrid<12>;
        default: return nullptr;
    }
}
} // namespace

std::unique_ptr<SequencerMainContent> SequencerGrids::create (int sequencerType, int cellSize)
{
    const auto* traits = SongModeGridTraits::forType (sequencerType);
    const auto make = makerOf (sequencerType);
    // A type needs both traits and a maker; type 6, for one, has no maker and gives null.
    if (traits == nullptr || make == nullptr)
        return nullptr;
    return make (traits->rows, cellSize);
}
