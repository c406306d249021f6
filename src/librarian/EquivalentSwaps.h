#pragma once

#include <juce_core/juce_core.h>

#include "librarian/PendingMove.h"
#include "librarian/SwapOperation.h"

/** The slot swaps that perform a list of pending moves on the instrument.

    Every closed cycle of k slots gives k - 1 swaps. A chain that ends in a slot with no patch of
    its own (blank on the device) is closed through that slot: its blank contents go to the slot
    the chain starts from, which the grid shows empty, so the chain is a cycle too. A chain that
    ends anywhere else (its last patch waits in Scratch) gives no swaps. Moves are walked in list
    order; the destinations of the moves are distinct, as the grid places one patch per slot. */
struct EquivalentSwaps
{
    static juce::Array<SwapOperation> fromMoves (const juce::Array<PendingMove>& moves,
                                                 const std::function<bool (int slot)>& isBlankOnDevice);
};
