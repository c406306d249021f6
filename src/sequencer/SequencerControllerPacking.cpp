/*
 * Converts between full 8-bit data and forms whose bytes carry only four or seven bits, as MIDI
 * system exclusive messages need. The pairs differ in group size and in where the spare bits go,
 * so data must be decoded by the counterpart of the method that coded it. No state is kept; the
 * methods with an out parameter clear it first, so input and output must be different arrays.
 */
#include "sequencer/SequencerController.h"

#include "devices/ToolPacking.h"

// High nibble first: A7 becomes 0A 07.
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

// Reads pairs with the high nibble first, so 0A 07 becomes A7. A single byte left at the end is
// dropped.
SequencerController::Bytes& SequencerController::twoBytesToOneByte (const Bytes& in, Bytes& out)
{
    out.clearQuick();
    out.ensureStorageAllocated (in.size() / 2);
    // The low byte is not masked: bits above its nibble reach the result.
    for (int i = 0; i + 1 < in.size(); i += 2)
        out.add ((juce::uint8) (((in[i] << 4) & 0xFF) | in[i + 1]));
    return out;
}

// Splits 24 bits into four 7-bit groups, lowest group first: 81 02 03 becomes 01 05 0C 00. A short
// last group still yields four bytes.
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

// Reads the highest group first, the reverse of the order that threeBytesToFourBytes writes: 00 0C
// 05 01 becomes 81 02 03.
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

juce::uint16 SequencerController::PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    return Zandorvik::Tool::PackSysexData (in, out, length);
}

juce::uint16 SequencerController::UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    return Zandorvik::Tool::UnpackSysexData (in, out, length);
}

SequencerController::Bytes SequencerController::packBlock (const juce::uint8* in, int length)
{
    Bytes out;
    // Makes room for whole groups before the raw write, 16 bytes for an input of 10, then cuts to
    // the length the packer returns. A negative length counts as 0.
    out.resize (8 * ((juce::jmax (0, length) + 6) / 7));
    out.resize (PackSysexData (in, out.getRawDataPointer(), (juce::uint32) juce::jmax (0, length)));
    return out;
}

SequencerController::Bytes SequencerController::unpackBlock (const juce::uint8* in, int length)
{
    Bytes out;
    out.resize (juce::jmax (0, length) / 8 * 7);
    out.resize (UnpackSysexData (in, out.getRawDataPointer(), (juce::uint32) juce::jmax (0, length)));
    return out;
}

// Each group of up to seven bytes follows a carrier of their top bits, the first byte's in bit 6:
// 80 01 FF becomes 50 00 01 7F.
SequencerController::Bytes SequencerController::packHighFirst (const juce::uint8* in, int length)
{
    Bytes out;
    for (int offset = 0; offset < length; offset += 7)
    {
        const int count = juce::jmin (7, length - offset);
        juce::uint8 carrier = 0;
        for (int k = 0; k < count; ++k)
            carrier = (juce::uint8) (carrier | ((in[offset + k] >> 7) << (6 - k)));
        out.add (carrier);
        for (int k = 0; k < count; ++k)
            out.add ((juce::uint8) (in[offset + k] & 0x7F));
    }
    return out;
}

SequencerController::Bytes SequencerController::unpackHighFirst (const juce::uint8* in, int length, int maxOut)
{
    Bytes out;
    for (int offset = 0; offset < length && out.size() < maxOut; offset += 8)
    {
        // A short last group has fewer data bytes, and a lone carrier yields none: 12 bytes in
        // give 10 out, unless maxOut stops it earlier.
        const int count = juce::jmin (7, length - offset - 1);
        for (int k = 0; k < count && out.size() < maxOut; ++k)
            out.add ((juce::uint8) (in[offset + 1 + k] | (((in[offset] >> (6 - k)) & 1) << 7)));
    }
    return out;
}
