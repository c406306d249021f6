#pragma once

#include <juce_core/juce_core.h>

/** One firmware image, from the cloud or shipped with the application. */
struct FirmwareItem
{
    juce::String version;
    juce::String fileName;
    juce::MemoryBlock data;
};
