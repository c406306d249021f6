#pragma once

#include <juce_core/juce_core.h>

/** One firmware image, as the cloud client downloads it for the firmware update. */
struct FirmwareItem
{
    juce::String filename;
    juce::String downloadUrl;
    /** The digest listed for the file: 32 hexadecimal digits of its MD5. */
    juce::String checksum;
    juce::MemoryBlock data;
    /** The download matched its listed size and checksum. */
    bool verified = false;
    /** The size listed for the file. */
    int bytes = 0;
};
