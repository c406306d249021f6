/*
 * Builds a small sysfs tree in a temporary folder and checks what the port scan and the monitor
 * make of it. The scanner lists the ports with their USB ids; on a poll the monitor filters them
 * by vendor and watched product id and broadcasts when its list has changed. Broadcasts stay
 * pending until dispatchPendingMessages delivers them, so the counter is read after that call.
 */
#include <gtest/gtest.h>

#include "core/UARTMonitor.h"
#include "support/TempFolder.h"

namespace
{
/** A sysfs tty tree: /sys/class/tty/<name>/device links to an interface below a USB device. */
void addPort (const TempFolder& temp, const juce::String& name, const char* vendor, const char* product)
{
    auto usbDevice = temp.file ("devices/usb1/" + name);
    auto interface = usbDevice.getChildFile ("1-1:1.0");
    interface.createDirectory();
    // The ids are hexadecimal text with a line feed, so 2c4a has to come back as 0x2C4A.
    usbDevice.getChildFile ("idVendor").replaceWithText (juce::String (vendor) + "\n");
    usbDevice.getChildFile ("idProduct").replaceWithText (juce::String (product) + "\n");
    auto tty = temp.file ("class/tty/" + name);
    tty.createDirectory();
    interface.createSymbolicLink (tty.getChildFile ("device"), true);
}

struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};
} // namespace

TEST (UARTMonitor, FindsWatchedDevicesOfTheVendorAndBroadcastsChanges)
{
    TempFolder temp;
    addPort (temp, "ttyACM0", "2c4a", "0100");
    addPort (temp, "ttyACM1", "1234", "0101"); // another vendor
    addPort (temp, "ttyUSB0", "2c4a", "0101");
    temp.file ("class/tty/tty0").createDirectory(); // a console without USB device

    auto scanner = UsbSerialPortScanner (temp.file ("class/tty"), "/dev");
    auto ports = scanner.scan();
    // tty0 has no device link and drops out; ttyACM1 is still listed, since the plain scan does
    // not filter by vendor.
    ASSERT_EQ (ports.size(), 3);
    EXPECT_EQ (ports[0].path, "/dev/ttyACM0");
    EXPECT_EQ (ports[0].vendorId, 0x2C4A);
    EXPECT_EQ (ports[0].productId, 0x0100);

    UARTMonitor monitor (scanner);
    juce::Array<VMUARTDevices> watched;
    watched.add (VMUARTDevices { "NV-6000", 0x0100, {} });
    watched.add (VMUARTDevices { "NV-6000M MICRO", 0x0101, {} });
    watched.add (VMUARTDevices { "Other", 0x0199, {} });
    monitor.setWatchedDevices (watched);
    ChangeCounter counter;
    monitor.addChangeListener (&counter);

    // ttyACM1 has the watched product id 0x0101 but the wrong vendor, and no port has 0x0199, so
    // two of the three watched entries match a port.
    monitor.poll();
    auto found = monitor.getDetectedDevices();
    ASSERT_EQ (found.size(), 2);
    EXPECT_EQ (found[0].name, "NV-6000");
    EXPECT_EQ (found[0].path, "/dev/ttyACM0");
    EXPECT_EQ (found[1].path, "/dev/ttyUSB0");

    monitor.poll(); // same count: no second broadcast
    monitor.dispatchPendingMessages();
    EXPECT_EQ (counter.count, 1);

    temp.file ("class/tty/ttyUSB0").deleteRecursively();
    monitor.poll();
    monitor.dispatchPendingMessages();
    EXPECT_EQ (counter.count, 2);
    EXPECT_EQ (monitor.getDetectedDevices().size(), 1);

    // One instrument swapped for another on another port: the same count, a new list.
    temp.file ("class/tty/ttyACM0").deleteRecursively();
    addPort (temp, "ttyACM3", "2c4a", "0101");
    monitor.poll();
    monitor.dispatchPendingMessages();
    EXPECT_EQ (counter.count, 3);
    found = monitor.getDetectedDevices();
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0].name, "NV-6000M MICRO");
    EXPECT_EQ (found[0].path, "/dev/ttyACM3");
    // The counter is declared after the monitor and so destroyed before it; removing it keeps the
    // monitor from holding a dangling listener.
    monitor.removeChangeListener (&counter);
}

TEST (UARTMonitor, MissingSysfsGivesNoPorts)
{
    EXPECT_TRUE (UsbSerialPortScanner (juce::File ("/nonexistent/tty")).scan().isEmpty());
}
