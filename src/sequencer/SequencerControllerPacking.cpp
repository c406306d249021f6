#include "sequencer/SequencerController.h"

SequencerController::Bytes& SequencerController::oneByteToTwoBytes (const Bytes& in, Bytes& out)
{
    out.clearQuick();
    out.ensureStorageAllocated (in.size() * 2);
    for (auto x : in)
    {
        out.add ((juce::uint8) (x >> 4));
        out.add ((juce::uint8) (x & 0x0F));
    }
    return out;
}

SequencerController::Bytes& SequencerController::twoBytesToOneByte (const Bytes& in, Bytes& out)
{
    out.clearQuick();
    out.ensureStorageAllocated (in.size() / 2);
    // The low byte is not masked: bits above its nibble reach the result.
    for (int i = 0; i + 1 < in.size(); i += 2)
        out.add ((juce::uint8) (((in[i] << 4) & 0xFF) | in[i + 1]));
    return out;
}

SequencerController::Bytes& SequencerController::threeBytesToFourBytes (const Bytes& in, Bytes& out)
{
    out.clearQuick();
    out.ensureStorageAllocated ((in.size() + 2) / 3 * 4);
    for (int i = 0; i < in.size(); i += 3)
    {
        const int a = in[i], b = in[i + 1], c = in[i + 2]; // past the end reads as 0
        out.add ((juce::uint8) (a & 0x7F));
        out.add ((juce::uint8) ((a >> 7) | ((b << 1) & 0x7E)));
        out.add ((juce::uint8) ((b >> 6) | ((c << 2) & 0x7C)));
        out.add ((juce::uint8) (c >> 5));
    }
    return out;
}

SequencerController::Bytes& SequencerController::fourBytesToThreeBytes (const Bytes& in, Bytes& out)
{
    out.clearQuick();
    out.ensureStorageAllocated ((in.size() + 3) / 4 * 3);
    for (int i = 0; i < in.size(); i += 4)
    {
        const int g0 = in[i], g1 = in[i + 1], g2 = in[i + 2], g3 = in[i + 3]; // past the end reads as 0
        out.add ((juce::uint8) ((g3 & 0x7F) | ((g2 << 7) & 0xFF)));
        out.add ((juce::uint8) (((g2 >> 1) & 0x3F) | ((g1 << 6) & 0xFF)));
        out.add ((juce::uint8) (((g1 >> 2) & 0x1F) | ((g0 << 5) & 0xFF)));
    }
    return out;
}
