#pragma once

#include "cloud/FirmwareItem.h"
#include "devices/Device.h"

/** The checks a firmware image passes before it is flashed, and its cutting into SysEx packets. */
struct FirmwareImage
{
    /** The download was verified, and its bytes still match the listed size and MD5 digest
        (hexadecimal digits in either case). */
    static bool isIntact (const FirmwareItem& item);

    /** The image's SysEx messages: an F0 starts a message (dropping what was collected), an F7
        ends one. */
    static juce::Array<juce::MemoryBlock> cutIntoPackets (const juce::MemoryBlock& image);

    /** Every packet is a clean maker frame for this model: F0 00 3B 6E, the model bytes (the
        first two for the protocol-0 model, whose frames carry a command in the third), 7-bit
        data up to the closing F7. */
    static bool packetsFitModel (const juce::Array<juce::MemoryBlock>& packets, const Zandorvik::Device& device);
};
