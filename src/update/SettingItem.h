#pragma once

#include <juce_core/juce_core.h>

/** The job of the serial bootloader client: the QSPI image and the internal-flash image with
    their base addresses (only the low 32 bits go on the wire). */
struct SettingItem
{
    juce::MemoryBlock qspiImage;
    juce::uint64 qspiBase = 0x90040000;
    juce::MemoryBlock intImage;
    juce::uint64 intBase = 0x24000000;
    /** A QSPI image is part of the job. */
    bool hasQspi = true;
};
