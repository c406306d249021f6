/*
 * Runs the block decoders and encoders of GlobalBlockLayouts on bytes in memory, with no
 * instrument or core. One test decodes a block and encodes it again, expecting the same bytes; one
 * encodes values that are too large, negative or textual and expects them clamped; the last feeds
 * blocks that are too short. Values pass between the two directions as a list of plain numbers or
 * of objects with a "value" property, depending on the layout.
 */
#include <gtest/gtest.h>

#include "settings/GlobalBlockLayouts.h"

using Layouts = GlobalBlockLayouts;
using Bytes = Layouts::Bytes;
using Values = Layouts::Values;

namespace
{
// The same seed gives the same bytes, so a failing block can be produced again.
Bytes randomBytes (int size, int seed)
{
    juce::Random random (seed);
    Bytes bytes;
    for (int i = 0; i < size; ++i)
        bytes.add ((juce::uint8) random.nextInt (256));
    return bytes;
}

// The returned var takes over the new object and counts references to it. Copies of the var share
// that object, so a decoder that sets "value" changes the entry seen through each copy.
juce::var object (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto* o = new juce::DynamicObject();
    for (auto& [name, value] : properties)
        o->setProperty (name, value);
    return o;
}

juce::var kem27Entry (int byteIdx, int numBytes, juce::var value = 0)
{
    return object ({ { "parameterId", byteIdx }, { "byteIdx", byteIdx }, { "numBytes", numBytes }, { "value", value } });
}

/** A KEM 350 block whose preset field agrees with its bank byte and whose x10 field is a multiple of 10. */
Bytes consistentKem350Block (int seed)
{
    // The random bytes are overwritten where fields depend on each other. Preset 257 is stored low
    // byte first as 01 01 and splits into bank 2 and number 57, so byte 20 must be 2. 1230 decodes
    // to 123, and a stored 1234 could not be rebuilt from 123. 0xF6 is -10 as a signed byte.
    auto block = randomBytes (Layouts::kem350BlockSize, seed);
    block.set (5, 257 & 0xFF);
    block.set (6, 257 >> 8);
    block.set (20, 2);
    block.set (13, 1230 & 0xFF);
    block.set (14, 1230 >> 8);
    block.set (37, 0xF6);
    return block;
}
} // namespace

TEST (GlobalBlockLayoutsTest, EveryBlockDecodesAndEncodesBackToItself)
{
    struct Case
    {
        const char* layout;
        Bytes original;
        std::function<Bytes (const Bytes&)> roundTrip;
    };

    const Case cases[] = {
        { "YF-35", randomBytes (Layouts::yf35BlockSize, 1), [] (const Bytes& block)
          {
              // The header, a and b are handed back to the encoder, so bytes that decode into them
              // must survive as well as the 42 values.
              Values values;
              Layouts::Header header {};
              Bytes a, b;
              EXPECT_TRUE (Layouts::decodeYF35 (block, values, header, a, b));
              EXPECT_EQ (values.size(), 42);
              return Layouts::encodeYF35 (values, header, a, b);
          } },
        { "KEM 350", consistentKem350Block (2), [] (const Bytes& block)
          {
              Values values;
              Layouts::Header header {};
              // This decoder returns the full preset number, 257, instead of a success flag, and
              // -1 for a block that is too short.
              EXPECT_EQ (Layouts::decodeKEM350 (block, values, header), 257);
              EXPECT_EQ ((int) values[0], 57) << "the number within bank 2";
              EXPECT_EQ ((int) values[13], 2);
              EXPECT_EQ ((int) values[7], 123);
              EXPECT_EQ ((int) values[29], -10) << "the signed byte";
              return Layouts::encodeKEM350 (values, header);
          } },
        { "VESKAR", { 0x05, 0x10, 0x28, 0x01, 0x01, 0x2C, 0x7F, 0x01, 0x33, 0x7F }, [] (const Bytes& records)
          {
              // Each record is a command byte followed by one or two seven-bit value bytes, low
              // part first: 28 01 01 is 1 + 1 * 128 = 0x81, and 2C 7F 01 is 127 + 128 = 0xFF.
              // Commands match as hex text with or without 0x. Command 05 is listed twice; both
              // entries are filled, yet it is written back once.
              Values values { object ({ { "cmd", "05" } }), object ({ { "cmd", "0x28" } }), object ({ { "cmd", "2C" } }),
                              object ({ { "cmd", "33" } }), object ({ { "cmd", "05" } }) };
              Layouts::decodeVeskar (records.begin(), records.size(), values);
              EXPECT_EQ ((int) values[1]["value"], 0x81);
              EXPECT_EQ ((int) values[2]["value"], 0xFF);
              EXPECT_EQ ((int) values[4]["value"], 0x10) << "every entry of the command";
              return Layouts::encodeVeskar (values);
          } },
        { "ORNA", { 0x11, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x16 }, [] (const Bytes& data)
          {
              // The last byte is the low seven bits of the sum of the values, without the head
              // byte: 100 + 50 = 150, and 150 - 128 = 22, or 0x16.
              juce::uint8 head = 0;
              juce::Array<int> values;
              EXPECT_TRUE (Layouts::decodeOrna (data.begin(), data.size(), head, values));
              EXPECT_EQ (values.size(), Layouts::ornaValueCount) << "the checksum is not a value";
              return Layouts::encodeOrna (head, values);
          } },
        { "QV-Lo Globals", randomBytes (300, 3), [] (const Bytes& block)
          {
              Values values;
              // The list gets one slot per byte before decoding, whereas the YF-35 and KEM 350
              // decoders are given an empty list.
              values.insertMultiple (0, 0, block.size());
              Layouts::decodeGlobalsQVLO (block, values);
              return Layouts::encodeGlobalsQVLO (values);
          } },
        { "KEM 27 Globals", randomBytes (10, 4), [] (const Bytes& block)
          {
              // The entries cover bytes 0-1, 2, 3-6 and 8-9, each value low byte first, and leave
              // byte 7 to nobody.
              Values values { kem27Entry (0, 2), kem27Entry (2, 1), kem27Entry (3, 4), kem27Entry (8, 2) };
              Layouts::decodeGlobalsKEM27 (block, values);
              EXPECT_EQ ((int) values[3]["value"], block[8] + 256 * block[9]) << "a value ending at the last byte";
              auto written = block;
              // This encoder writes into a block it is given. Clearing the block first makes sure
              // the compared bytes were really written and are not left over from the original.
              written.fill (0);
              written.set (7, block[7]); // no entry owns byte 7
              Layouts::encodeGlobalsKEM27 (written, values);
              return written;
          } },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.roundTrip (c.original), c.original) << c.layout;
}

TEST (GlobalBlockLayoutsTest, EditedValuesAreClampedToTheirFieldsInsteadOfWrapping)
{
    Values yf35;
    yf35.insertMultiple (0, 0, 42);
    yf35.set (0, 300);    // one byte
    yf35.set (2, 4883);   // two bytes: fits
    yf35.set (3, 70000);  // two bytes: too large
    yf35.set (4, -5);
    yf35.set (40, 99);    // has no place in the block
    const auto yf35Block = Layouts::encodeYF35 (yf35, {}, {}, {});
    ASSERT_EQ (yf35Block.size(), Layouts::yf35BlockSize);
    // Value 0 is stored at byte 5, and value 2 at bytes 7 and 8. 4883 fits two bytes as 0x1313,
    // while 70000 exceeds 65535 and becomes FF FF instead of wrapping to 4464. The -5 becomes 0.
    EXPECT_EQ (yf35Block[5], 0xFF);
    EXPECT_EQ (yf35Block[7], 4883 & 0xFF);
    EXPECT_EQ (yf35Block[8], 4883 >> 8);
    EXPECT_EQ (yf35Block[9], 0xFF);
    EXPECT_EQ (yf35Block[10], 0xFF);
    EXPECT_EQ (yf35Block[11], 0x00);
    EXPECT_EQ (yf35Block[12], 0x00);

    Values kem350;
    kem350.insertMultiple (0, 0, Layouts::kem350EntryCount);
    // 7000 is stored times ten, and 70000 stops at 65535, giving FF FF at bytes 13 and 14. Below,
    // -200 stops at -128, which is the byte 0x80.
    kem350.set (7, 7000);  // x10 would pass 16 bits
    kem350.set (29, -200); // signed byte
    kem350.set (1, "255");
    const auto kem350Block = Layouts::encodeKEM350 (kem350, {});
    ASSERT_EQ (kem350Block.size(), Layouts::kem350BlockSize);
    EXPECT_EQ (kem350Block[7], 0xFF) << "an entry given as text";
    EXPECT_EQ (kem350Block[13], 0xFF);
    EXPECT_EQ (kem350Block[14], 0xFF);
    EXPECT_EQ (kem350Block[37], 0x80);

    EXPECT_EQ (Layouts::encodeGlobalsQVLO ({ 300, -1, 128 }), (Bytes { 0xFF, 0x00, 0x80 }));

    Bytes kem27Block;
    // Four bytes are the limit here. The first entry is cut to 255, the second fills bytes 1 and 2
    // with 0x1313, and the third writes 7 to byte 3. The fourth would need bytes 3 and 4, so it is
    // skipped whole and byte 3 keeps its 7.
    kem27Block.insertMultiple (0, 0, 4);
    Values kem27 { kem27Entry (0, 1, 4883), kem27Entry (1, 2, 4883), kem27Entry (3, 1, "7"), kem27Entry (3, 2, 9) };
    Layouts::encodeGlobalsKEM27 (kem27Block, kem27);
    EXPECT_EQ (kem27Block, (Bytes { 0xFF, 0x13, 0x13, 0x07 }));
    EXPECT_EQ ((int) kem27[0]["value"], 255) << "the entry shows what was written";
    EXPECT_TRUE (kem27[2]["value"].isInt()) << "a text value becomes an int";
    EXPECT_EQ ((int) kem27[3]["value"], 9) << "bytes beyond the block are not written";

    // Two values still give a full 22-byte block, the rest being zeros. The head byte is held to
    // seven bits too, and the checksum is 127 + 0 = 0x7F.
    juce::Array<int> orna { 200, -3 };
    const auto ornaBlock = Layouts::encodeOrna (0x90, orna);
    ASSERT_EQ (ornaBlock.size(), 22);
    EXPECT_EQ (ornaBlock[0], 0x7F);
    EXPECT_EQ (ornaBlock[1], 0x7F);
    EXPECT_EQ (ornaBlock[2], 0x00);
    EXPECT_EQ (ornaBlock[21], 0x7F);

    // Command 28 has two value bytes, so 300 stops at 255 and goes out as 7F 01; command 05 has
    // one, so 200 stops at 127. The FF entry and the bare 4, which is no object, add no bytes.
    const auto veskar = Layouts::encodeVeskar ({ object ({ { "cmd", "28" }, { "value", 300 } }),
                                                 object ({ { "cmd", "05" }, { "value", 200 } }),
                                                 object ({ { "cmd", "FF" }, { "value", 1 } }), 4 });
    EXPECT_EQ (veskar, (Bytes { 0x28, 0x7F, 0x01, 0x05, 0x7F })) << "no command byte above 7F";
}

TEST (GlobalBlockLayoutsTest, ShortBlocksChangeNothing)
{
    // The lists start with recognisable contents, so a decoder that wrote anything before refusing
    // the block would show.
    Values values { 1, 2, 3 };
    Layouts::Header header { 9, 9, 9, 9, 9 };
    Bytes a { 1 }, b { 2 };
    EXPECT_FALSE (Layouts::decodeYF35 (randomBytes (Layouts::yf35BlockSize - 1, 5), values, header, a, b));
    EXPECT_EQ (Layouts::decodeKEM350 (randomBytes (Layouts::kem350BlockSize - 1, 6), values, header), -1);
    EXPECT_EQ (values, (Values { 1, 2, 3 }));
    EXPECT_EQ (header[0], 9);
    EXPECT_EQ (a, Bytes { 1 });

    EXPECT_TRUE (Layouts::encodeKEM350 (values, header).isEmpty()) << "a block without all its entries is never written";

    juce::uint8 head = 5;
    juce::Array<int> orna { 1 };
    // A null pointer is refused even with a length of 3, and a valid pointer is refused with a
    // length of 0.
    EXPECT_FALSE (Layouts::decodeOrna (nullptr, 3, head, orna));
    EXPECT_FALSE (Layouts::decodeOrna (a.begin(), 0, head, orna));
    EXPECT_EQ (head, 5);

    Values veskar { object ({ { "cmd", "28" }, { "value", 4 } }) };
    const juce::uint8 cutRecord[] = { 0x28, 0x01 };
    Layouts::decodeVeskar (cutRecord, 2, veskar);
    EXPECT_EQ ((int) veskar[0]["value"], 4) << "a two-byte value without its second byte";

    const juce::uint8 tooShort[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x78, 0x74, 0x03, 0xF7 };
    EXPECT_TRUE (Layouts::unpackBlockMessage (tooShort, (int) sizeof (tooShort)).isEmpty());
    EXPECT_TRUE (Layouts::unpackBlockMessage (nullptr, 40).isEmpty());

    // In a block of 10 bytes the last entry would need bytes 9 and 10. Unlike the decoders above,
    // this one does not leave the old value: each 5 is replaced by 0.
    Values kem27 { kem27Entry (0, 0, 5), kem27Entry (1, 5, 5), kem27Entry (-1, 1, 5), kem27Entry (9, 2, 5) };
    Layouts::decodeGlobalsKEM27 (randomBytes (10, 7), kem27);
    for (auto& entry : kem27)
        EXPECT_EQ ((int) entry["value"], 0) << "no bytes, too many bytes, before or beyond the block";
}
