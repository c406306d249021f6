#pragma once

#include <juce_events/juce_events.h>

#include "devices/Function.h"

/** The controller of one function of the connected or demo model; owned by the core. */
class GeneralController : public juce::ChangeBroadcaster
{
public:
    explicit GeneralController (Zandorvik::Function& function);
    ~GeneralController() override;

private:
    Zandorvik::Function& function;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeneralController)
};
