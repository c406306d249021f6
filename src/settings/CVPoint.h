#pragma once

#include <juce_core/juce_core.h>

/** One calibration point of a CV channel, as the registry gives it. */
struct CVPoint
{
    juce::String name;
    int value = 0;
    int offset = 0;
};
