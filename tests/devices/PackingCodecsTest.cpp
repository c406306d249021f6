/*
 * Checks the codecs that move 8-bit data through 7-bit bytes, and the sequencer's nibble and
 * three-to-four-byte conversions. Small adapters give the codecs one common signature, so a single
 * table can hold exact input and output bytes for them. The later tests cover what a table cannot:
 * round trips over many lengths, and inputs whose result would no longer fit a 16-bit count.
 */
#include <gtest/gtest.h>

#include "devices/ToolPacking.h"
#include "librarian/LibrarianController.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
// Each codec run the way its callers run it: buffer codecs into a buffer of their stated size.
Bytes unpackSysex (const Bytes& in)
{
    Bytes out;
    // Only whole groups of eight give output, seven bytes apiece, so 9 input bytes need room for
    // 7. The second resize trims the array to the count the codec returns.
    out.resize (in.size() / 8 * 7);
    out.resize (LibrarianController::UnpackSysexData (in.begin(), out.getRawDataPointer(), (juce::uint32) in.size()));
    return out;
}

Bytes packSysex (const Bytes& in)
{
    Bytes out;
    // The size is rounded up to whole groups of eight, because the last group is padded: 3 bytes
    // need 8, and 8 bytes need 16.
    out.resize ((in.size() + 6) / 7 * 8);
    out.resize (SampleController::PackSysexData (in.begin(), out.getRawDataPointer(), (juce::uint32) in.size()));
    return out;
}

Bytes unpackKem350 (const Bytes& in) { return Zandorvik::Tool::unpackBulkDumpDataKEM350 (in.begin(), in.size()); }
Bytes packKem350 (const Bytes& in) { return Zandorvik::Tool::packBulkDumpDataKEM350 (in.begin(), in.size()); }

// Turns a codec that fills a given array into the plain function pointer that CodecCase holds. The
// codec is a template argument because a capturing lambda would not convert to such a pointer.
template <Bytes& (*codec) (const Bytes&, Bytes&)>
Bytes sequencer (const Bytes& in)
{
    // A codec that appended without clearing would leave this byte at the front of the result and
    // fail the comparison.
    Bytes out { 0x55 }; // emptied first
    return codec (in, out);
}

struct CodecCase
{
    const char* what;
    Bytes (*codec) (const Bytes&);
    Bytes in, expected;
};
} // namespace

TEST (PackingCodecs, EdgeCases)
{
    // In the carrier format the first byte of a group holds the top bits of the bytes after it,
    // lowest bit first: carrier 0x03 turns 0x01, 0x02, 0x03 into 0x81, 0x82, 0x03. The two
    // sequencer conversions use opposite orders. threeBytesToFourBytes puts the lowest seven bits
    // first, while fourBytesToThreeBytes reads the highest first and writes the low byte first. So
    // 12 34 56, padded with 00 at the end, gives 0x24D2B00, is cut to 0x4D2B00 and comes out as 00
    // 2B 4D.
    const CodecCase cases[] = {
        { "UnpackSysexData ignores a partial last group", unpackSysex,
          { 0x03, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x55 }, { 0x81, 0x82, 0x03, 0x04, 0x05, 0x06, 0x07 } },
        { "UnpackSysexData masks data bytes", unpackSysex,
          { 0x00, 0xFF, 0x80, 0x01, 0x02, 0x03, 0x04, 0x05 }, { 0x7F, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05 } },
        { "UnpackSysexData of less than a group", unpackSysex, { 0x7F, 0x01, 0x02 }, {} },
        { "unpackBulkDumpDataKEM350 of a partial group", unpackKem350, { 0x03, 0x01, 0x02, 0x03 }, { 0x81, 0x82, 0x03 } },
        { "unpackBulkDumpDataKEM350 of a group and two bytes", unpackKem350,
          { 0x03, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x7F, 0x45 },
          { 0x81, 0x82, 0x03, 0x04, 0x05, 0x06, 0x07, 0xC5 } },
        { "unpackBulkDumpDataKEM350 of a carrier alone", unpackKem350, { 0x7F }, {} },
        { "unpackBulkDumpDataKEM350 takes data bytes as they are", unpackKem350, { 0x00, 0x90 }, { 0x90 } },
        { "PackSysexData pads the last group", packSysex, { 0x81, 0x82, 0x03 }, { 0x03, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00 } },
        { "packBulkDumpDataKEM350 does not pad", packKem350, { 0x81, 0x82, 0x03 }, { 0x03, 0x01, 0x02, 0x03 } },
        { "PackSysexData of nothing", packSysex, {}, {} },
        { "packBulkDumpDataKEM350 of nothing", packKem350, {}, {} },
        { "PackSysexData of seven bytes with bit 7 set", packSysex,
          { 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF }, { 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F } },
        { "twoBytesToOneByte does not mask the second byte", sequencer<SequencerController::twoBytesToOneByte>, { 0x1F, 0x1F }, { 0xFF } },
        { "twoBytesToOneByte drops an odd last byte", sequencer<SequencerController::twoBytesToOneByte>, { 0x01, 0x02, 0x03 }, { 0x12 } },
        { "twoBytesToOneByte of one byte", sequencer<SequencerController::twoBytesToOneByte>, { 0x01 }, {} },
        { "oneByteToTwoBytes of nothing", sequencer<SequencerController::oneByteToTwoBytes>, {}, {} },
        { "threeBytesToFourBytes of FF FF FF", sequencer<SequencerController::threeBytesToFourBytes>, { 0xFF, 0xFF, 0xFF }, { 0x7F, 0x7F, 0x7F, 0x07 } },
        { "threeBytesToFourBytes of nothing", sequencer<SequencerController::threeBytesToFourBytes>, {}, {} },
        { "fourBytesToThreeBytes of 07 7F 7F 7F", sequencer<SequencerController::fourBytesToThreeBytes>, { 0x07, 0x7F, 0x7F, 0x7F }, { 0xFF, 0xFF, 0xFF } },
        { "fourBytesToThreeBytes pads to four", sequencer<SequencerController::fourBytesToThreeBytes>, { 0x12, 0x34, 0x56 }, { 0x00, 0x2B, 0x4D } },
        { "fourBytesToThreeBytes does not undo threeBytesToFourBytes", sequencer<SequencerController::fourBytesToThreeBytes>,
          { 0x7F, 0x7F, 0x7F, 0x07 }, { 0x87, 0xFF, 0xFF } },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.codec (c.in), c.expected) << c.what;
}

TEST (PackingCodecs, CarrierCodecsRoundTripEveryLength)
{
    // The fixed seed gives the same bytes in every run, so a failing length can be repeated.
    juce::Random random (7);
    for (int length = 0; length <= 30; ++length)
    {
        Bytes data;
        for (int i = 0; i < length; ++i)
            data.add ((juce::uint8) random.nextInt (256));

        EXPECT_EQ (unpackKem350 (packKem350 (data)), data) << length;
        auto unpacked = unpackSysex (packSysex (data));
        // The padded format does not carry the length: 3 packed bytes come back as 7. The true
        // length has to be known from elsewhere, whereas the unpadded codec above returns exactly
        // what went in.
        unpacked.removeLast (unpacked.size() - length); // the zero padding of the last group
        EXPECT_EQ (unpacked, data) << length;
        // MIDI system exclusive data bytes must keep bit 7 clear, since a set bit marks a status
        // byte.
        for (auto byte : packSysex (data))
            EXPECT_LT (byte, 0x80);
    }
}

TEST (PackingCodecs, BufferCodecsStopAtTheirSixteenBitLimits)
{
    // Beyond the limit the 16-bit count would wrap; the codecs decode or pack what fits instead.
    Bytes big;
    // 9363 groups would decode to 65541 bytes, above the 16-bit maximum of 65535. 9362 groups give
    // 65534 and are the most that fit.
    big.insertMultiple (0, 0x01, 9363 * 8);
    Bytes out;
    out.resize (9363 * 7);
    EXPECT_EQ (LibrarianController::UnpackSysexData (big.begin(), out.getRawDataPointer(), (juce::uint32) big.size()),
               9362 * 7);

    out.resize (8192 * 8);
    // 8192 groups would pack to 65536 bytes, which wraps to 0 in 16 bits, so the codec stops at
    // 8191 groups, or 65528 bytes. The next call passes exactly 8191 * 7 = 57337 bytes, the
    // largest input that is packed completely.
    EXPECT_EQ (SampleController::PackSysexData (big.begin(), out.getRawDataPointer(), 8192 * 7), 8191 * 8);
    EXPECT_EQ (SampleController::PackSysexData (big.begin(), out.getRawDataPointer(), 57337), 65528);
}
