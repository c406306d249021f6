#include "platform/UsbSerialPortScanner.h"

UsbSerialPortScanner::UsbSerialPortScanner (juce::File sysClassTtyFolder, juce::String devFolder)
    : sysClassTty (std::move (sysClassTtyFolder)), deviceFolder (std::move (devFolder))
{
}

juce::Array<UsbSerialPort> UsbSerialPortScanner::scan() const
{
    juce::Array<UsbSerialPort> ports;
    if (! sysClassTty.isDirectory())
        return ports;

    // One pattern a listing: the listing then looks up only the entries that match it, not
    // every terminal of the system, five times a second.
    juce::Array<juce::File> entries;
    for (auto* pattern : { "ttyACM*", "ttyUSB*" })
        entries.addArray (sysClassTty.findChildFiles (juce::File::findDirectories | juce::File::findFiles, false, pattern));
    std::sort (entries.begin(), entries.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFileName().compareNatural (b.getFileName()) < 0; });

    for (auto& entry : entries)
    {
        const auto name = entry.getFileName();
        auto usbDevice = findUsbDeviceFolder (entry.getChildFile ("device"));
        if (usbDevice == juce::File())
            continue;

        ports.add ({ deviceFolder + "/" + name,
                     readHexFile (usbDevice.getChildFile ("idVendor")),
                     readHexFile (usbDevice.getChildFile ("idProduct")) });
    }
    return ports;
}

int UsbSerialPortScanner::readHexFile (const juce::File& file)
{
    return file.loadFileAsString().trim().getHexValue32();
}

juce::File UsbSerialPortScanner::findUsbDeviceFolder (const juce::File& ttyDeviceLink)
{
    // The tty's device is a USB interface (or a serial converter below one); the USB device
    // with idVendor/idProduct is one of its parents.
    auto folder = ttyDeviceLink.getLinkedTarget();
    for (int depth = 0; depth < 4 && folder.exists(); ++depth)
    {
        if (folder.getChildFile ("idVendor").existsAsFile() && folder.getChildFile ("idProduct").existsAsFile())
            return folder;
        folder = folder.getParentDirectory();
    }
    return {};
}
