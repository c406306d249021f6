#pragma once

#include <juce_core/juce_core.h>

/** A serial port of a USB device, as the system lists it. */
struct UsbSerialPort
{
    juce::String path;
    int vendorId = 0;
    int productId = 0;
};
