#pragma once

#include <juce_events/juce_events.h>

#include "devices/VMUARTDevices.h"
#include "platform/UsbSerialPortScanner.h"

/** Watches the USB serial ports for the registry's serial-bootloader models.

    Every 200 ms it lists the serial ports of the maker's vendor identifier and keeps
    the registry entries whose product identifier was found, with the port's path.
    It broadcasts a change whenever the detected devices change.
*/
class UARTMonitor : public juce::Thread, public juce::ChangeBroadcaster
{
public:
    static constexpr int vendorId = 0x2C4A;
    static constexpr int pollIntervalMs = 200;

    explicit UARTMonitor (UsbSerialPortScanner scanner = UsbSerialPortScanner());
    ~UARTMonitor() override;

    /** Replaces the watched product identifiers and device entries (in registry order). */
    void setWatchedDevices (const juce::Array<VMUARTDevices>& entries);

    juce::Array<int> getProductIds() const;
    juce::Array<VMUARTDevices> getWatchedDevices() const;

    /** The detected devices, in the order of the watched entries, each with its path. */
    juce::Array<VMUARTDevices> getDetectedDevices() const;

    /** One poll: rescans and broadcasts when the detected devices changed. */
    void poll();

    void run() override;

private:
    UsbSerialPortScanner scanner;
    juce::CriticalSection lock;
    juce::Array<int> productIds;
    juce::Array<VMUARTDevices> watchedDevices;
    juce::Array<VMUARTDevices> detectedDevices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UARTMonitor)
};
