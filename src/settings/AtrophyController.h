#pragma once

#include <juce_events/juce_events.h>

/** The controller of one function of the connected or demo model; owned by the core. */
class AtrophyController : public juce::ChangeBroadcaster
{
public:
    AtrophyController();
    ~AtrophyController() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AtrophyController)
};
