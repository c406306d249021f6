#include "devices/ToolPacking.h"

namespace Zandorvik::Tool
{
int packCarrierGroup (const juce::uint8* in, int count, juce::uint8* out)
{
    juce::uint8 carrier = 0;
    for (int k = 0; k < count; ++k)
    {
        carrier = (juce::uint8) (carrier | ((in[k] >> 7) << k));
        out[k + 1] = (juce::uint8) (in[k] & 0x7F);
    }
    out[0] = carrier;
    return count + 1;
}

void unpackCarrierGroup (juce::uint8 carrier, const juce::uint8* data, int count,
                         juce::uint8 dataMask, juce::uint8* out)
{
    for (int k = 0; k < count; ++k)
        out[k] = (juce::uint8) (((carrier << (7 - k)) & 0x80) | (data[k] & dataMask));
}

juce::Array<juce::uint8> unpackBulkDumpDataKEM350 (const juce::uint8* in, int length)
{
    juce::Array<juce::uint8> out;
    if (in == nullptr || length < 2)
        return out;

    const int whole = length / 8, rest = length % 8;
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

    out.resize (length + (length + 6) / 7);
    auto* dest = out.getRawDataPointer();
    for (int offset = 0; offset < length; offset += 7)
        dest += packCarrierGroup (in + offset, juce::jmin (7, length - offset), dest);
    return out;
}
} // namespace Zandorvik::Tool
