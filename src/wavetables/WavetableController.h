#pragma once

#include <juce_events/juce_events.h>

/** The controller of one function of the connected or demo model; owned by the core. */
class WavetableController : public juce::ChangeBroadcaster
{
public:
    WavetableController();
    ~WavetableController() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableController)
};
