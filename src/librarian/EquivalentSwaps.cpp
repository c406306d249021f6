/*
 * Indexes the moves by origin and by destination, then follows each chain of slots once from its
 * start. Cycles, and chains ending in a blank slot, become swaps, which must be carried out in
 * list order.
 */
#include "librarian/EquivalentSwaps.h"

#include <map>
#include <set>

namespace
{
/** (c(k-2), c(k-1)), ..., (c0, c1): each c(j)'s patch goes to c(j+1), c(k-1)'s to c0. */
void addCycle (const std::vector<int>& cycle, juce::Array<SwapOperation>& swaps)
{
    // The cycle 1, 2, 3 gives (2, 3), then (1, 2): contents A B C become A C B, then C A B. The
    // reverse order would send A to slot 3. The cycle must not be empty, or size() - 1 would wrap.
    for (size_t j = cycle.size() - 1; j > 0; --j)
        swaps.add ({ cycle[j - 1], cycle[j] });
}
} // namespace

juce::Array<SwapOperation> EquivalentSwaps::fromMoves (const juce::Array<PendingMove>& moves,
                                                       const std::function<bool (int slot)>& isBlankOnDevice)
{
    std::map<int, int> destinationOf, originOf;
    for (const auto& move : moves)
    {
        destinationOf[move.origin] = move.destination;
        originOf[move.destination] = move.origin;
    }

    juce::Array<SwapOperation> swaps;
    std::set<int> visited;
    const auto isOrigin = [&] (int slot) { return destinationOf.count (slot) > 0; };

    for (const auto& move : moves)
    {
        if (visited.count (move.origin) > 0)
            continue;

        // Back to where an open chain starts (the first slot no move fills); a cycle starts here.
        int start = move.origin;
        for (auto at = originOf.find (start); at != originOf.end() && visited.count (at->second) == 0;
             at = originOf.find (start))
        {
            // Without this stop a closed cycle would be walked back for ever, as nothing is marked
            // visited here.
            if (at->second == move.origin)
            {
                start = move.origin;
                break;
            }
            start = at->second;
        }

        std::vector<int> chain { start };
        visited.insert (start);
        // operator[] inserts missing keys, so it is used only on slots known to be origins.
        for (int next = destinationOf[start];; next = destinationOf[next])
        {
            if (next == start)
            {
                addCycle (chain, swaps);
                break;
            }
            if (! isOrigin (next) || visited.count (next) > 0)
            {
                if (! isOrigin (next) && isBlankOnDevice (next))
                {
                    chain.push_back (next);
                    addCycle (chain, swaps);
                }
                break;
            }
            chain.push_back (next);
            visited.insert (next);
        }
    }
    return swaps;
}
