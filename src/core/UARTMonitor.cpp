/*
 * Matches the scanned serial ports against a watched list, from the thread's loop or a direct call
 * of poll(). The lock guards the lists, and the getters return copies, so callers can iterate
 * without holding it. The scan and the change message stay outside the lock, so a slow scan does
 * not hold up the getters.
 */
#include "core/UARTMonitor.h"

#include <algorithm>

UARTMonitor::UARTMonitor (UsbSerialPortScanner portScanner)
    : juce::Thread ("UART Monitor"), scanner (std::move (portScanner))
{
}

UARTMonitor::~UARTMonitor()
{
    // The thread must end before the members poll() uses are destroyed. stopThread() also wakes
    // the wait between polls, so the time-out is there for a poll in progress.
    stopThread (1000);
}

void UARTMonitor::setWatchedDevices (const juce::Array<VMUARTDevices>& entries)
{
    const juce::ScopedLock sl (lock);
    watchedDevices = entries;
    productIds.clearQuick();
    for (auto& entry : entries)
        productIds.add (entry.productId);
}

juce::Array<int> UARTMonitor::getProductIds() const
{
    const juce::ScopedLock sl (lock);
    return productIds;
}

juce::Array<VMUARTDevices> UARTMonitor::getWatchedDevices() const
{
    const juce::ScopedLock sl (lock);
    return watchedDevices;
}

juce::Array<VMUARTDevices> UARTMonitor::getDetectedDevices() const
{
    const juce::ScopedLock sl (lock);
    return detectedDevices;
}

void UARTMonitor::poll()
{
    auto ports = scanner.scan();

    juce::Array<VMUARTDevices> found;
    {
        const juce::ScopedLock sl (lock);
        // Taken by value, so the path goes into the copy and the watched entry stays as it was
        // given.
        for (auto entry : watchedDevices)
        {
            for (auto& port : ports)
            {
                if (port.vendorId == vendorId && port.productId == entry.productId)
                {
                    entry.path = port.path;
                    found.add (entry);
                    // The first matching port wins: two connected units of one model give one
                    // entry.
                    break;
                }
            }
        }
    }

    bool changed = false;
    {
        const juce::ScopedLock sl (lock);
        // Compared whole: an instrument swapped for another keeps the count but not the path.
        changed = ! std::equal (found.begin(), found.end(), detectedDevices.begin(), detectedDevices.end(),
                                [] (const VMUARTDevices& a, const VMUARTDevices& b)
                                { return a.name == b.name && a.productId == b.productId && a.path == b.path; });
        detectedDevices = found;
    }
    if (changed)
        sendChangeMessage();
}

void UARTMonitor::run()
{
    while (! threadShouldExit())
    {
        poll();
        wait (pollIntervalMs);
    }
}
