#pragma once

#include "platform/UsbSerialPort.h"

/** Lists the USB serial ports of the system with their vendor and product identifiers.

    On Linux it reads sysfs: every /dev/ttyACM* and /dev/ttyUSB* whose device belongs to
    a USB interface, with the idVendor and idProduct of that USB device.
*/
class UsbSerialPortScanner
{
public:
    /** @param sysClassTty  the sysfs tty class folder; tests point it at a fixture tree. */
    explicit UsbSerialPortScanner (juce::File sysClassTty = juce::File ("/sys/class/tty"),
                                   juce::String deviceFolder = "/dev");

    juce::Array<UsbSerialPort> scan() const;

private:
    static int readHexFile (const juce::File& file);
    static juce::File findUsbDeviceFolder (const juce::File& ttyDeviceLink);

    juce::File sysClassTty;
    juce::String deviceFolder;
};
