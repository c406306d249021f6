#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "devices/Device.h"

/** What the registry files yield: the devices in load order and one value-tree node per device. */
struct RegistryContents
{
    juce::Array<Zandorvik::Device> devices;
    juce::Array<juce::ValueTree> deviceNodes;
};
