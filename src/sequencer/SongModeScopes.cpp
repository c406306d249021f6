/*
 * Reads and writes single bytes of a filter-step copy, coping with a missing copy.
 */
#include "sequencer/SongModeScopes.h"

namespace SongModeScopes
{
void setStepValue (juce::Array<juce::uint8>* copy, int step, int value)
{
    if (copy == nullptr || step < 0)
        return;
    // With 3 bytes held, step 9 lands at index 3.
    if (step < copy->size())
        copy->set (step, (juce::uint8) value);
    else
        copy->add ((juce::uint8) value);
}

int stepValue (const juce::Array<juce::uint8>* copy, int step)
{
    return copy != nullptr && juce::isPositiveAndBelow (step, copy->size()) ? (int) copy->getUnchecked (step) : 0;
}
} // namespace SongModeScopes
