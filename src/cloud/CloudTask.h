#pragma once

#include <juce_core/juce_core.h>

#include "cloud/ActionType.h"

/** One queued cloud task. */
struct CloudTask
{
    ACTION_TYPE action = ACTION_NONE;
    juce::String brand;
    juce::String family;
    juce::String model;
};
