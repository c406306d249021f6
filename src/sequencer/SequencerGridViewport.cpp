/*
 * Hands each visible-area change to a callback that may be unset.
 */
#include "sequencer/SequencerGridViewport.h"

void SequencerGridViewport::visibleAreaChanged (const juce::Rectangle<int>& area)
{
    if (onVisibleAreaChanged)
        onVisibleAreaChanged (area);
}
