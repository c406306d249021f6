#include "sequencer/SongModeEdits.h"

namespace SongModeEdits
{
void setOrGrow (Bytes& list, int k, int value)
{
    if (k < 0)
        return;
    while (list.size() <= k)
        list.add (0);
    list.set (k, (juce::uint8) value);
}

int entryOf (const Bytes& list, int k) { return juce::isPositiveAndBelow (k, list.size()) ? (int) list[k] : 0; }

int numberAfter (const juce::String& id, const juce::String& prefix)
{
    return id.substring (prefix.length()).getIntValue();
}
} // namespace SongModeEdits
