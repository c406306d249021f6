/*
 * Checks that a set of moves, as the grid shows them, turns into swaps that produce the same
 * arrangement. Each case gives the moves, the blank slots and the exact swaps expected in order;
 * the swaps are then played on numbered slots to see that every destination holds its origin's
 * contents.
 */
#include <gtest/gtest.h>

#include "librarian/EquivalentSwaps.h"

namespace
{
using Slots = std::vector<int>;

/** Applies the swaps to slots holding their own numbers. */
Slots applied (const juce::Array<SwapOperation>& swaps, int size)
{
    Slots slots ((size_t) size);
    for (int i = 0; i < size; ++i)
        slots[(size_t) i] = i;
    // Swaps work on the result of those before them, so their order counts.
    for (auto& s : swaps)
        std::swap (slots[(size_t) s.from], slots[(size_t) s.to]);
    return slots;
}

struct Case
{
    const char* what;
    std::vector<std::pair<int, int>> moves;
    std::vector<int> blank;
    std::vector<std::pair<int, int>> swaps;
};

// A cycle of three takes two swaps: from 0 1 2, swapping 1 and 2 gives 0 2 1, then 0 and 1 gives 2
// 0 1, so slot 1 holds 0 and slot 2 holds 1. In the chain, 21 must reach 20 before 22 moves to 21;
// the other way round, 20 would end up with 22. A move onto a slot that is neither blank nor moved
// itself yields no swap.
const Case cases[] = {
    { "an exchange", { { 0, 1 }, { 1, 0 } }, {}, { { 0, 1 } } },
    { "a three-cycle", { { 0, 1 }, { 1, 2 }, { 2, 0 } }, {}, { { 1, 2 }, { 0, 1 } } },
    { "a three-cycle listed from its middle", { { 1, 2 }, { 2, 0 }, { 0, 1 } }, {}, { { 2, 0 }, { 1, 2 } } },
    { "a move onto a blank slot", { { 3, 10 } }, { 10 }, { { 3, 10 } } },
    { "a chain into a blank slot, listed backwards", { { 21, 20 }, { 22, 21 } }, { 20 }, { { 21, 20 }, { 22, 21 } } },
    { "a chain whose last patch waits in Scratch", { { 0, 4 } }, {}, {} },
    { "a cycle beside a chain into a blank slot", { { 0, 1 }, { 1, 0 }, { 5, 130 } }, { 130 }, { { 0, 1 }, { 5, 130 } } },
    { "no moves", {}, {}, {} },
};
} // namespace

TEST (PendingMovesTest, SwapsPerformEveryMoveTheGridShows)
{
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Array<PendingMove> moves;
        for (auto [origin, destination] : c.moves)
            moves.add ({ origin, destination });
        const auto blank = [&c] (int slot) { return std::find (c.blank.begin(), c.blank.end(), slot) != c.blank.end(); };
        const auto swaps = EquivalentSwaps::fromMoves (moves, blank);

        std::vector<std::pair<int, int>> listed;
        for (auto& s : swaps)
            listed.emplace_back (s.from, s.to);
        // The order is compared as well, and it depends on how the moves are listed: the two
        // three-cycles differ only in that.
        EXPECT_EQ (listed, c.swaps);

        // Closed or closed through a blank slot: each destination ends up with its origin's contents.
        if (! c.swaps.empty())
        {
            const auto after = applied (swaps, 512);
            for (auto [origin, destination] : c.moves)
                EXPECT_EQ (after[(size_t) destination], origin) << origin << " -> " << destination;
        }
    }
}
