/*
 * Checks a firmware download and prepares it for sending as SysEx. isIntact() looks at the
 * downloaded bytes, cutIntoPackets() splits them into messages, and packetsFitModel() then
 * compares those messages with the device.
 */
#include "update/FirmwareImage.h"

#include <juce_cryptography/juce_cryptography.h>

#include "devices/ToolSysex.h"

bool FirmwareImage::isIntact (const FirmwareItem& item)
{
    const auto listed = item.checksum.trim();
    // An empty or malformed digest fails here, before any hash is computed.
    const bool isDigest = listed.length() == 32 && listed.containsOnly ("0123456789abcdefABCDEF");
    return item.verified && item.bytes > 0 && item.data.getSize() == (size_t) item.bytes && isDigest
        && listed.equalsIgnoreCase (juce::MD5 (item.data).toHexString());
}

juce::Array<juce::MemoryBlock> FirmwareImage::cutIntoPackets (const juce::MemoryBlock& image)
{
    juce::Array<juce::MemoryBlock> packets;
    juce::MemoryBlock collected;
    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    for (size_t i = 0; i < image.getSize(); ++i)
    {
        // For example, F0 01 F0 02 F7 gives the single packet F0 02 F7; a tail without an F7 is
        // left out.
        if (bytes[i] == 0xF0)
            collected.reset();
        collected.append (bytes + i, 1);
        if (bytes[i] == 0xF7)
            packets.add (collected);
    }
    return packets;
}

bool FirmwareImage::packetsFitModel (const juce::Array<juce::MemoryBlock>& packets, const Zandorvik::Device& device)
{
    const int modelBytes = device.protocol == 0 ? 2 : 3;
    auto fits = [&] (const juce::MemoryBlock& packet)
    {
        const auto* b = static_cast<const juce::uint8*> (packet.getData());
        const auto size = (int) packet.getSize();
        // The length test comes first because it guards the indexing after it: at least 7 bytes
        // for protocol 0 and 8 otherwise.
        if (size < 4 + modelBytes + 1 || b[0] != 0xF0 || b[1] != 0x00 || b[2] != 0x3B || b[3] != 0x6E || b[size - 1] != 0xF7)
            return false;
        for (int i = 0; i < modelBytes; ++i)
            if (b[4 + i] != Zandorvik::Tool::modelByte (device, i))
                return false;
        return std::all_of (b + 1, b + size - 1, [] (juce::uint8 byte) { return byte < 0x80; });
    };
    // all_of is true for an empty range, so an image without packets has to be refused separately.
    return ! packets.isEmpty() && std::all_of (packets.begin(), packets.end(), fits);
}
