#pragma once

#include <juce_core/juce_core.h>

namespace SequencerDrumNames
{
/** The voice names of a sequencer type's drum rows, top row first; empty for the note types,
    type 9 and unknown types. */
juce::StringArray forType (int sequencerType);
} // namespace SequencerDrumNames
