#pragma once

#include <juce_events/juce_events.h>

/** The model of sequencer type 9, which has no pattern content. */
class SequencerData09 : public juce::ChangeBroadcaster
{
public:
    ~SequencerData09() override = default;
};
