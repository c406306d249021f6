#pragma once

#include <juce_cryptography/juce_cryptography.h>

#include "cloud/FirmwareItem.h"
#include "support/SimulatedInstrument.h"

/** A downloaded image as the cloud client hands it over: verified, with its size and its MD5
    (in upper case, which counts the same). */
inline FirmwareItem verifiedImage (const juce::MemoryBlock& data)
{
    FirmwareItem item;
    item.filename = "firmware.syx";
    item.data = data;
    item.bytes = (int) data.getSize();
    item.checksum = juce::MD5 (data).toHexString().toUpperCase();
    item.verified = true;
    return item;
}

/** A SysEx image of the instrument's model: a control packet (0A) and data packets (0B),
    their chip bytes 1, 2, 3 ... */
inline juce::MemoryBlock sysexImage (const SimulatedInstrument& instrument, int packets)
{
    juce::MemoryBlock image;
    for (int chip = 1; chip <= packets; ++chip)
    {
        const auto packet = instrument.frame (chip == 1 ? 0x0A : 0x0B, { (juce::uint8) chip, 0x11, 0x22, 0x33 });
        image.append (packet.getRawData(), (size_t) packet.getRawDataSize());
    }
    return image;
}

/** The chip bytes of the firmware packets the instrument received, in order. */
inline std::vector<int> chipsReceived (const SimulatedInstrument& instrument, int chipPosition)
{
    std::vector<int> chips;
    for (auto& packet : instrument.firmwareReceived)
        chips.push_back (packet.getRawData()[chipPosition]);
    return chips;
}
