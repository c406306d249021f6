/*
 * Moves 8-bit data through 7-bit bytes by handling up to seven bytes at a time, with their top
 * bits gathered in a leading carrier byte. packCarrierGroup and unpackCarrierGroup do the bit work
 * for one group, and the buffer functions cut the data into groups and step through it. One pair
 * writes to the caller's memory in whole groups; the other returns an array sized beforehand and
 * keeps a short last group.
 */
#include "devices/ToolPacking.h"

namespace
{
constexpr juce::uint32 maxPackGroups = 8191;    // 8192 groups would be 65536 bytes
constexpr juce::uint32 maxUnpackGroups = 9362;  // the largest count whose 7 bytes a group stay below 65536
} // namespace

namespace Zandorvik::Tool
{
int packCarrierGroup (const juce::uint8* in, int count, juce::uint8* out)
{
    // The carrier is complete only after the loop, so it is stored last. in and out must not
    // overlap: out[k + 1] is written before in[k + 1] is read.
    juce::uint8 carrier = 0;
    for (int k = 0; k < count; ++k)
    {
        // For 81 02 FF, bits 0 and 2 are set, so the output is 05 01 02 7F.
        carrier = (juce::uint8) (carrier | ((in[k] >> 7) << k));
        out[k + 1] = (juce::uint8) (in[k] & 0x7F);
    }
    out[0] = carrier;
    return count + 1;
}

void unpackCarrierGroup (juce::uint8 carrier, const juce::uint8* data, int count,
                         juce::uint8 dataMask, juce::uint8* out)
{
    // The shift brings carrier bit k up to bit 7: carrier 05 with k = 2 gives A0, masked to 80.
    // With dataMask FF a top bit already in the data byte survives even when its carrier bit is 0.
    for (int k = 0; k < count; ++k)
        out[k] = (juce::uint8) (((carrier << (7 - k)) & 0x80) | (data[k] & dataMask));
}

juce::uint16 PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    const auto groups = (length + 6) / 7;
    // Beyond the limit the 16-bit count would wrap; pack what fits rather than report a wrong length.
    jassert (groups <= maxPackGroups);
    const auto packedGroups = juce::jmin (groups, maxPackGroups);

    for (juce::uint32 g = 0; g < packedGroups; ++g)
    {
        juce::uint8 group[7] = {};
        // For length 8, group 1 takes one byte and the other six stay zero. Unpacking then yields
        // 14 bytes, so the real length must be known from elsewhere.
        const auto count = juce::jmin ((juce::uint32) 7, length - g * 7);
        std::copy (in + g * 7, in + g * 7 + count, group);
        packCarrierGroup (group, 7, out + g * 8);
    }
    return (juce::uint16) (packedGroups * 8);
}

juce::uint16 UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    const auto whole = length / 8;
    // Beyond the limit the 16-bit count would wrap; decode what fits rather than overwrite the output.
    jassert (whole <= maxUnpackGroups);
    const auto groups = juce::jmin (whole, maxUnpackGroups);

    for (juce::uint32 g = 0; g < groups; ++g)
        unpackCarrierGroup (in[g * 8], in + g * 8 + 1, 7, 0x7F, out + g * 7);
    return (juce::uint16) (groups * 7);
}

juce::Array<juce::uint8> unpackBulkDumpDataKEM350 (const juce::uint8* in, int length)
{
    juce::Array<juce::uint8> out;
    if (in == nullptr || length < 2)
        return out;

    const int whole = length / 8, rest = length % 8;
    // This must agree with the loop below, which writes through a raw pointer: length 11 gives 7 +
    // 2 = 9 bytes.
    out.resize (whole * 7 + (rest >= 2 ? rest - 1 : 0));
    auto* dest = out.getRawDataPointer();
    for (int offset = 0; offset < length; offset += 8)
    {
        const int count = juce::jmin (7, length - offset - 1);
        if (count <= 0)
            break;
        unpackCarrierGroup (in[offset], in + offset + 1, count, 0xFF, dest);
        dest += count;
    }
    return out;
}

juce::Array<juce::uint8> packBulkDumpDataKEM350 (const juce::uint8* in, int length)
{
    juce::Array<juce::uint8> out;
    if (in == nullptr || length <= 0)
        return out;

    // One carrier for each started group: 10 bytes need 10 + 2 = 12.
    out.resize (length + (length + 6) / 7);
    auto* dest = out.getRawDataPointer();
    for (int offset = 0; offset < length; offset += 7)
        dest += packCarrierGroup (in + offset, juce::jmin (7, length - offset), dest);
    return out;
}
} // namespace Zandorvik::Tool
