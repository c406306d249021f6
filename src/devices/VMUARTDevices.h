#pragma once

#include <juce_core/juce_core.h>

/** One USB serial device of a registry model. */
struct VMUARTDevices
{
    juce::String name;
    int productId = 0;
    /** Empty until the monitor has found the device. */
    juce::String path;
};
