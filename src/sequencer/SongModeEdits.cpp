/*
 * Turns an id's suffix into a number, and reads byte lists so that short ones yield 0.
 */
#include "sequencer/SongModeEdits.h"

namespace SongModeEdits
{
int entryOf (const Bytes& list, int k) { return juce::isPositiveAndBelow (k, list.size()) ? (int) list[k] : 0; }

int numberAfter (const juce::String& id, const juce::String& prefix)
{
    return id.substring (prefix.length()).getIntValue();
}
} // namespace SongModeEdits
