/*
 * Checks the byte layout of the dump-file messages without any MIDI traffic. The first half
 * compares the payloads the application builds with literal bytes. The second half feeds literal
 * replies and instrument frames to the parsing functions, including frames cut short or with a
 * false length, since those functions must stay within the length they are given. The last test
 * covers the size field, which cannot carry every size exactly.
 */
#include <gtest/gtest.h>

#include "core/DumpFileMessages.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;

juce::MidiMessage sysex (std::initializer_list<juce::uint8> bytes)
{
    const std::vector<juce::uint8> v (bytes);
    return juce::MidiMessage (v.data(), (int) v.size());
}

// These bytes sit at offsets 4 to 6 of an instrument frame. A frame with 0x28 in the last place
// belongs to another model and gets type -1.
constexpr juce::uint8 model[3] = { 0x00, 0x01, 0x27 };
} // namespace

TEST (DumpFileMessages, PayloadsOfTheApplication)
{
    const auto name = DumpFileMessages::paddedName ("Globals", 8);
    // SysEx data bytes carry seven bits, so 200 (0xC8) goes out as 0x48. The size is sent lowest
    // byte first, as the next case shows: 78 56 34 12.
    EXPECT_EQ (DumpFileMessages::writeHeaderPayload (200, name, { 1, 2, 3 }),
               (Bytes { 0x7F, 0x74, 0x07, 0x01, 0x7F, 'B', 'I', 'N', ' ', 0x48, 0x00, 0x00, 0x00,
                        'G', 'l', 'o', 'b', 'a', 'l', 's', ' ', 1, 2, 3 }));
    EXPECT_EQ (DumpFileMessages::writeHeaderPayload (0x12345678, {}, {}),
               (Bytes { 0x7F, 0x74, 0x07, 0x01, 0x7F, 'B', 'I', 'N', ' ', 0x78, 0x56, 0x34, 0x12 }));
    EXPECT_EQ (DumpFileMessages::readRequestPayload (DumpFileMessages::paddedName ("A0", 2), {}),
               (Bytes { 0x7F, 0x74, 0x07, 0x03, 0x7F, 'B', 'I', 'N', ' ', 'A', '0' }));

    const juce::uint8 data[] = { 0x10, 0x03 };
    // The check byte is the XOR of packet number, length byte and data. The length byte is the
    // count less one, so here 05 ^ 01 ^ 10 ^ 03 = 17.
    EXPECT_EQ (DumpFileMessages::checkByte (5, data, 2), 0x17);
    EXPECT_EQ (DumpFileMessages::dataPacketPayload (5, data, 2), (Bytes { 0x7F, 0x74, 0x07, 0x02, 5, 1, 0x10, 0x03, 0x17 }));

    const auto eof = DumpFileMessages::endOfFile();
    EXPECT_EQ (Bytes (eof.getRawData(), eof.getRawDataSize()), (Bytes { 0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7 }));
    EXPECT_EQ (DumpFileMessages::nameText (DumpFileMessages::paddedName ("  Patch Names A")), "Patch Names A");
}

TEST (DumpFileMessages, RepliesByTheirSubId)
{
    using R = DumpFileMessages::Reply;
    // The byte at offset 3 decides. The second row shows that the byte before it and extra bytes
    // after it do not matter.
    const std::pair<juce::MidiMessage, R> cases[] = {
        { sysex ({ 0xF0, 0x7E, 0x00, 0x7F, 0x00, 0xF7 }), R::ack },
        { sysex ({ 0xF0, 0x7E, 0x05, 0x7B, 0x42, 0x11, 0xF7 }), R::eof },
        { sysex ({ 0xF0, 0x7E, 0x00, 0x7E, 0x00, 0xF7 }), R::refusal },
        { sysex ({ 0xF0, 0x7E, 0x00, 0x7C, 0x00, 0xF7 }), R::refusal }, // WAIT
        { sysex ({ 0xF0, 0x7E, 0x00, 0x7F, 0xF7 }), R::none },           // too short
        { sysex ({ 0xF0, 0x00, 0x3B, 0x7F, 0x00, 0xF7 }), R::none },
    };
    for (auto& [message, expected] : cases)
        EXPECT_EQ (DumpFileMessages::classifyReply (message.getRawData(), message.getRawDataSize()), expected);
}

TEST (DumpFileMessages, TheInstrumentsFramesAreReadWithinTheirLength)
{
    struct Case
    {
        juce::MidiMessage frame;
        int type;
        Bytes appended;
        bool intact;
    };
    // In the third row the check byte does fit the false length (05 ^ 7F ^ 10 ^ 03 = 69), so it is
    // the missing data that makes the packet fail. The fourth frame ends right after the packet
    // number and yields no data at all.
    const Case cases[] = {
        { sysex ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x27, 0x7F, 0x74, 0x07, 0x02, 5, 1, 0x10, 0x03, 0x17, 0xF7 }), 2,
          { 0x10, 0x03 }, true },
        { sysex ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x27, 0x7F, 0x74, 0x07, 0x02, 5, 1, 0x10, 0x03, 0x16, 0xF7 }), 2,
          { 0x10, 0x03 }, false },
        // The length byte promises 128 bytes, the frame holds two.
        { sysex ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x27, 0x7F, 0x74, 0x07, 0x02, 5, 0x7F, 0x10, 0x03, 0x69, 0xF7 }), 2,
          { 0x10, 0x03 }, false },
        { sysex ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x27, 0x7F, 0x74, 0x07, 0x02, 5, 0xF7 }), 2, {}, false },
        { sysex ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x28, 0x7F, 0x74, 0x07, 0x02, 5, 1, 0x10, 0x03, 0x17, 0xF7 }), -1,
          {}, true },
    };
    for (auto& c : cases)
    {
        const auto* bytes = c.frame.getRawData();
        const int length = c.frame.getRawDataSize();
        ASSERT_EQ (DumpFileMessages::instrumentFrameType (bytes, length, model), c.type);
        if (c.type != 2)
            continue;
        Bytes data;
        // The bytes are appended even when the check fails, so the caller has to remember the
        // returned false.
        EXPECT_EQ (DumpFileMessages::appendDataPacket (bytes, length, data), c.intact);
        EXPECT_EQ (data, c.appended);
    }

    int size = -1;
    // The size bytes 2C 01 00 00 give 44 + 256 = 300.
    const auto header = sysex ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x27, 0x7F, 0x74, 0x07, 0x01, 0x7F, 'B', 'I', 'N', ' ',
                                 0x2C, 0x01, 0x00, 0x00, 0xF7 });
    ASSERT_TRUE (DumpFileMessages::readHeaderSize (header.getRawData(), header.getRawDataSize(), size));
    EXPECT_EQ (size, 300);
    // Two bytes fewer cut off the end mark and the last size byte, so the size must not be read.
    EXPECT_FALSE (DumpFileMessages::readHeaderSize (header.getRawData(), header.getRawDataSize() - 2, size));
}

TEST (DumpFileMessages, TheSizeFieldDropsBitSevenOfEachByte)
{
    struct Case
    {
        juce::uint32 size, field, largest;
    };
    // The largest size for a field sets bit 7 in the three lower bytes: 0x48 becomes 0x8080C8, and
    // 0x12345678 becomes 0x12B4D6F8 with its top byte unchanged.
    const Case cases[] = {
        { 0, 0, 0x808080 },
        { 200, 0x48, 0x8080C8 },
        { 2136, 0x0858, 0x8088D8 },
        { 0x12345678, 0x12345678, 0x12B4D6F8 },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (DumpFileMessages::sizeField (c.size), c.field) << c.size;
        EXPECT_EQ (DumpFileMessages::largestSizeFor (c.field), c.largest) << c.size;
        EXPECT_EQ (DumpFileMessages::sizeField (c.largest), c.field) << c.size;
    }
    // Masking clears bit 7, so a field that has it set cannot come from a size.
    EXPECT_EQ (DumpFileMessages::largestSizeFor (0x80), 0u) << "no byte count has this field";
}
