/*
 * Checks the binary formats for sequencer patterns: the bank file with a record for every slot of
 * a type, and the smaller file that holds one pattern. PatternBankLayout is the base of the bank
 * tests. It lists the slots in file order, builds request and write payloads, and finds the slot
 * that a reply names. Records are made from device replies, so a reply's leading bytes are removed
 * before its data is written. The reader checks a bank against the same layout, and the writer
 * keeps the old target until it is committed.
 */
#include <gtest/gtest.h>

#include "sequencer/PatternBankFile.h"
#include "sequencer/PatternBankFileWriter.h"
#include "sequencer/PatternFile.h"
#include "support/TempFolder.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;
using Block = SequencerBlocks::Block;

// Turned into ints so that expected bytes can be written as plain numbers and a failure prints
// them as numbers.
std::vector<int> bytesOf (const juce::MemoryBlock& block)
{
    const auto* b = static_cast<const juce::uint8*> (block.getData());
    return std::vector<int> (b, b + block.getSize());
}

std::vector<int> bytesOf (const Bytes& bytes)
{
    return std::vector<int> (bytes.begin(), bytes.end());
}

void appendInt (juce::MemoryOutputStream& out, int value)
{
    out.writeIntBigEndian (value);
}

/** A complete bank file of the layout, each record's data filled with (slot + k) & 0x7F. */
juce::MemoryBlock completeBankFile (const PatternBankLayout& layout, const juce::String& device = "QDR")
{
    // Builds the records as a dump would, from replies. A file made here passes the reader only if
    // header, record and layout agree.
    juce::MemoryOutputStream out;
    out << PatternBankFile::header (device, "1.2.3");
    for (size_t i = 0; i < layout.slots.size(); ++i)
    {
        const auto& slot = layout.slots[i];
        Bytes payload;
        // Stands for the leading bytes of a device reply. record drops them again, so zeros will
        // do.
        payload.insertMultiple (0, 0, layout.replyHeadLength());
        for (int k = 0; k < slot.length; ++k)
            payload.add ((juce::uint8) ((i + (size_t) k) & 0x7F));
        // The mask keeps a byte below 0x80, which the reader demands. A record starts with its own
        // slot number, so slot 136 begins with 136 - 128 = 8.
        out << PatternBankFile::record (layout, slot, payload.begin(), payload.size());
    }
    return out.getMemoryBlock();
}
} // namespace

TEST (PatternBankLayout, RecordsAndSizesOfEveryType)
{
    struct Case
    {
        int type, records, patternLength, bodySize;
    };
    // The sizes of complete dumps: records with their heads, after the two text fields.
    const Case cases[] = {
        { 0, 64, 262, 64 * 274 },   { 1, 64, 112, 64 * 124 },  { 3, 32, 44, 1792 },
        { 6, 80, 69, 80 * 73 },     { 11, 32, 69, 32 * 73 },   { 4, 258, 960, 156 + 148 + 256 * 972 },
        { 5, 258, 1016, 164 + 148 + 256 * 1028 },              { 8, 258, 1016, 164 + 148 + 256 * 1028 },
        { 7, 130, 3680, 473000 },   { 10, 194, 1904, 260 + 148 + 192 * 1916 },
        { 12, 137, 2368, 284 + 172 + 128 * 2380 + 7 * 172 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        const auto* layout = PatternBankLayout::forType (c.type);
        ASSERT_NE (layout, nullptr);
        EXPECT_EQ ((int) layout->slots.size(), c.records);
        // Type 12 ends with songs, so its pattern length is taken from slot 2, the first one after
        // the global block and song 0.
        EXPECT_EQ (layout->slots.back().block == Block::pattern ? layout->slots.back().length : layout->slots[2].length,
                   c.patternLength);
        EXPECT_EQ (layout->bodySize(), c.bodySize);
    }
    // Types 2 and 9 have no bank file, and -1 and 13 are not types at all. The lookup gives null
    // for them all.
    for (int type : { 2, 9, -1, 13 })
        EXPECT_EQ (PatternBankLayout::forType (type), nullptr) << type;
}

TEST (PatternBankLayout, SongModeOrderAndIndices)
{
    // The order is one global block, song 0, 128 patterns and seven more songs, 137 in total. An
    // index that a block doesn't use is -1.
    const auto& type12 = *PatternBankLayout::forType (12);
    EXPECT_EQ (type12.slots[0].block, Block::global);
    EXPECT_EQ (type12.slots[0].first, -1);
    EXPECT_EQ (type12.slots[0].second, -1);
    EXPECT_EQ (type12.slots[1].block, Block::song);
    EXPECT_EQ (type12.slots[1].first, 0);
    EXPECT_EQ (type12.slots[1].length, 160);
    // 128 patterns bank by bank, then songs 1 to 7.
    EXPECT_EQ (type12.slots[2 + 17].first, 1);
    EXPECT_EQ (type12.slots[2 + 17].second, 1);
    EXPECT_EQ (type12.slots[130].block, Block::song);
    EXPECT_EQ (type12.slots[130].first, 1);
    EXPECT_EQ (type12.slots[136].first, 7);
    EXPECT_EQ (type12.slots[136].second, -1);

    // Type 10 has 24 patterns a bank: pattern (1, 0) is the 25th.
    const auto& type10 = *PatternBankLayout::forType (10);
    EXPECT_EQ (type10.slots[2 + 24].first, 1);
    EXPECT_EQ (type10.slots[2 + 24].second, 0);
}

TEST (PatternBankLayout, RequestAndWritePayloads)
{
    struct Case
    {
        int type, slot;
        std::vector<int> request;
    };
    // A slot number is split by the size of the type's bank: with 8 patterns, slot 10 is bank 1,
    // pattern 2, and with 16, slot 17 is bank 1, pattern 1. The song-mode types put a block code
    // first, and slot 135 of type 12 is song 135 - 130 + 1 = 6.
    const Case cases[] = {
        { 0, 10, { 1, 2 } },          // bank 1, pattern 2
        { 1, 17, { 1, 1 } },
        { 6, 79, { 4, 15 } },
        { 4, 0, { 0x60, 0, 0 } },     // family A: global, song, pattern codes
        { 4, 1, { 0x40, 0, 0 } },
        { 4, 2 + 3 * 16 + 4, { 0x41, 3, 4 } },
        { 7, 0, { 2, 0, 0 } },        // family B
        { 7, 1, { 1, 0, 0 } },
        { 7, 2 + 7 * 16 + 15, { 0, 7, 15 } },
        { 12, 135, { 1, 6, 0 } },     // a further song by its number
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + "/" + juce::String (c.slot));
        const auto& layout = *PatternBankLayout::forType (c.type);
        const auto& slot = layout.slots[(size_t) c.slot];
        EXPECT_EQ (bytesOf (layout.requestPayload (slot)), c.request);

        Bytes data;
        // writePayload gets a bare pointer without a size, so the buffer has to hold slot.length
        // bytes.
        data.insertMultiple (0, 0x11, slot.length);
        const auto write = layout.writePayload (slot, data.begin());
        // A write starts with the same bytes as the request for that slot, except in the plain
        // form, which sends the data alone.
        const int head = layout.form == PatternBankLayout::RecordForm::plain ? 0 : (int) c.request.size();
        EXPECT_EQ (write.size(), head + slot.length);
        EXPECT_EQ (bytesOf (Bytes (write.begin(), head)), head > 0 ? c.request : std::vector<int>());
    }
}

TEST (PatternBankLayout, TheRecordAReplyNames)
{
    struct Case
    {
        int type;
        std::vector<int> replyHead;
        int slot;
    };
    // The result is an index into slots, or -1 when the reply names no slot. Type 0 has 64 / 8 = 8
    // banks, so bank 8 is one too many. Type 4 replies use other codes than its requests do: a
    // song is asked for with 0x40 and arrives as 0x10 or 0x00.
    const Case cases[] = {
        { 0, { 1, 2 }, 10 },                 // bank 1, pattern 2
        { 0, { 8, 0 }, -1 },                 // no such bank
        { 0, { 1 }, -1 },                    // too short to name one
        { 1, { 1, 1 }, 17 },
        { 6, { 4, 15 }, 79 },                // the image's own group and pattern
        { 11, { 1, 16 }, -1 },
        { 4, { 0x20, 0x55, 0x66 }, 0 },      // the one global block, whatever its selectors
        { 4, { 0x10, 0x55, 0x66 }, 1 },      // the one song
        { 4, { 0x00, 0, 0 }, 1 },
        { 4, { 0x11, 3, 4 }, 2 + 3 * 16 + 4 },
        { 4, { 0x01, 16, 0 }, -1 },
        { 4, { 0x21, 0, 0 }, -1 },           // no block
        { 7, { 2, 9, 9 }, 0 },
        { 7, { 0, 7, 15 }, 2 + 7 * 16 + 15 },
        { 12, { 1, 0, 5 }, 1 },              // song 0 stands before the patterns
        { 12, { 1, 6, 0 }, 135 },            // a further song by its number
        { 12, { 1, 8, 0 }, -1 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + ": " + juce::String (c.replyHead[0]));
        const auto& layout = *PatternBankLayout::forType (c.type);
        std::vector<juce::uint8> reply (c.replyHead.begin(), c.replyHead.end());
        // The length goes along so that a short reply is refused before its missing bytes are
        // read.
        EXPECT_EQ (layout.slotNamedBy (reply.data(), (int) reply.size()), c.slot);
    }

    // A reply of a single-block type always carries a pattern; a song-mode one its block's code.
    const juce::uint8 code[] = { 0x11 };
    EXPECT_EQ (PatternBankLayout::forType (3)->blockOfReply (code, 0), SequencerBlocks::Block::pattern);
    EXPECT_EQ (PatternBankLayout::forType (8)->blockOfReply (code, 1), SequencerBlocks::Block::pattern);
    EXPECT_EQ (PatternBankLayout::forType (8)->blockOfReply (code, 0), SequencerBlocks::Block::none);
    EXPECT_EQ (PatternBankLayout::forType (10)->blockOfReply (code, 1), SequencerBlocks::Block::none);
}

TEST (PatternBankLayout, TypeSixWritesReverseEachGroupOfFourCellBytes)
{
    const auto& layout = *PatternBankLayout::forType (6);
    Bytes stored;
    // A byte's value is its own index, so the output shows directly where it came from.
    for (int i = 0; i < 69; ++i)
        stored.add ((juce::uint8) i);
    const auto write = layout.writePayload (layout.slots[0], stored.begin());
    ASSERT_EQ (write.size(), 69);
    // The first five bytes stay in place, and the other 64 form 16 groups of four. The first
    // group, 5 to 8, comes out as 8, 7, 6, 5, and the last, 65 to 68, is turned the same way.
    EXPECT_EQ (bytesOf (Bytes (write.begin(), 9)), (std::vector<int> { 0, 1, 2, 3, 4, 8, 7, 6, 5 }));
    EXPECT_EQ (bytesOf (Bytes (write.begin() + 65, 4)), (std::vector<int> { 68, 67, 66, 65 }));

    // Type 11 goes as stored.
    const auto& eleven = *PatternBankLayout::forType (11);
    EXPECT_EQ (eleven.writePayload (eleven.slots[0], stored.begin()), stored);
}

//==============================================================================
TEST (PatternBankFile, HeaderAndRecordBytes)
{
    // After the four magic bytes come two texts, each with a byte count in front and two bytes per
    // character. The empty name is just a count of 0, and the seven letters of Unknown give 14.
    EXPECT_EQ (bytesOf (PatternBankFile::header ("", "Unknown")),
               (std::vector<int> { 0x87, 0x43, 0x91, 0x02, 0, 0, 0, 0, 0, 0, 0, 14, 0, 'U', 0, 'n', 0, 'k', 0, 'n', 0, 'o',
                                   0, 'w', 0, 'n' }));
    EXPECT_EQ (PatternBankFile::header ("VX DRUM", "1.2.3").getSize(), 4u + (4 + 14) + (4 + 10));

    // A block record keeps the reply without its code and selectors; global indices are -1.
    const auto& layout = *PatternBankLayout::forType (7);
    // The first three bytes are the code and the selectors. Two are left, so the head ends with a
    // length of 2, after eight bytes of 0xFF for the two indices of -1.
    const juce::uint8 reply[] = { 2, 0, 0, 9, 8 };
    EXPECT_EQ (bytesOf (PatternBankFile::record (layout, layout.slots[0], reply, 5)),
               (std::vector<int> { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2, 9, 8 }));

    // A selector record drops the two selector bytes; a plain record keeps everything.
    const auto& type0 = *PatternBankLayout::forType (0);
    // Slot 63 of type 0 is bank 7, pattern 7, and three bytes remain after the selectors. Type 11
    // has no indices in its head, so there the same reply gives a length of 5 and keeps its bytes.
    const juce::uint8 selectorReply[] = { 7, 7, 1, 2, 3 };
    EXPECT_EQ (bytesOf (PatternBankFile::record (type0, type0.slots[63], selectorReply, 5)),
               (std::vector<int> { 0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0, 3, 1, 2, 3 }));
    const auto& type11 = *PatternBankLayout::forType (11);
    EXPECT_EQ (bytesOf (PatternBankFile::record (type11, type11.slots[0], selectorReply, 5)),
               (std::vector<int> { 0, 0, 0, 5, 7, 7, 1, 2, 3 }));
}

// Gives a test its own temporary folder, so the bank files it writes don't meet those of another
// test.
class PatternBankFileRead : public ::testing::Test
{
protected:
    // The default name is reused, so a loop of cases overwrites one file instead of filling the
    // folder.
    juce::File write (const juce::MemoryBlock& contents, const juce::String& name = "bank.sqs")
    {
        return temp.write (name, contents);
    }

    TempFolder temp;
};

TEST_F (PatternBankFileRead, TakesACompleteFileOfItsType)
{
    for (int type : { 0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12 })
    {
        SCOPED_TRACE (type);
        const auto& layout = *PatternBankLayout::forType (type);
        PatternBankFile bank;
        const auto result = PatternBankFile::read (write (completeBankFile (layout)), layout, bank);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ (bank.deviceName, "QDR");
        EXPECT_EQ (bank.firmwareVersion, "1.2.3");
        EXPECT_EQ ((int) bank.body.getSize(), layout.bodySize());
        const auto last = layout.slots.size() - 1;
        // The last record begins with its slot number in seven bits, so this fails if dataOf is
        // off by a record or points at the head.
        EXPECT_EQ (bank.dataOf ((int) last)[0], (juce::uint8) (last & 0x7F));
    }
}

TEST_F (PatternBankFileRead, RefusesDamagedFiles)
{
    // Type 3 has 32 records of 12 + 44 = 56 bytes, which the offsets in the cases below are built
    // from.
    const auto& layout = *PatternBankLayout::forType (3);
    const auto complete = completeBankFile (layout);
    const auto headerSize = PatternBankFile::header ("QDR", "1.2.3").getSize();

    // Works on a copy, so a case has just its own damage and the complete file stays whole for the
    // next.
    const auto changed = [&] (size_t at, juce::uint8 value)
    {
        auto copy = complete;
        static_cast<juce::uint8*> (copy.getData())[at] = value;
        return copy;
    };
    const auto cut = [&] (size_t size) { return juce::MemoryBlock (complete.getData(), size); };
    const auto longer = [&]
    {
        auto copy = complete;
        copy.append ("x", 1);
        return copy;
    };
    // A header whose first text claims count bytes, with 40 zero bytes behind it. 3 is no whole
    // number of two-byte characters, and 1000 runs past the end.
    const auto textCount = [] (int count)
    {
        juce::MemoryOutputStream out;
        appendInt (out, (int) PatternBankFile::magicNumber);
        appendInt (out, count);
        out.writeRepeatedByte (0, 40);
        return out.getMemoryBlock();
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock contents;
        const char* message;
    };
    // Numbers in a head have their high byte first, so their last byte is changed: offset 3 of a
    // record is its bank, and offset 11 its length, 44 turned into 43. Offset 12 is the first data
    // byte, where 0x80 does not fit into seven bits. Messages count banks and patterns from one,
    // so the second record is bank 1, pattern 2.
    const Case cases[] = {
        { "other magic", changed (0, 0x23), "is not a sequencer bank file" },
        { "empty file", juce::MemoryBlock(), "is not a sequencer bank file" },
        { "odd text count", textCount (3), "is not a sequencer bank file" },
        { "negative text count", textCount (-2), "is not a sequencer bank file" },
        { "text count past the end", textCount (1000), "is not a sequencer bank file" },
        { "header only", cut (headerSize), "it holds 0 of the 32 records" },
        { "ten records and a half", cut (headerSize + 10 * 56 + 20), "it holds 10 of the 32 records" },
        { "one record missing", cut (complete.getSize() - 56), "it holds 31 of the 32 records" },
        { "a byte more", longer(), "is not a sequencer bank file" },
        { "another bank in a head", changed (headerSize + 56 + 3, 9), "bank 1, pattern 2 does not belong" },
        { "another length in a head", changed (headerSize + 11, 43), "bank 1, pattern 1 does not belong" },
        { "a byte that cannot be sent", changed (headerSize + 5 * 56 + 12, 0x80), "bank 1, pattern 6 holds bytes" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PatternBankFile bank;
        const auto result = PatternBankFile::read (write (c.contents), layout, bank);
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (c.message)) << result.getErrorMessage();
    }

    PatternBankFile bank;
    // A path without a file has its own message, different from that for a file with wrong
    // contents.
    EXPECT_TRUE (PatternBankFile::read (temp.file ("missing.sqs"), layout, bank).getErrorMessage().contains ("does not exist"));
    // A type-0 file is not a type-3 bank.
    EXPECT_TRUE (PatternBankFile::read (write (completeBankFile (*PatternBankLayout::forType (0))), layout, bank).failed());
}

TEST_F (PatternBankFileRead, TypeTwelveSongHeadsAreChecked)
{
    const auto& layout = *PatternBankLayout::forType (12);
    auto contents = completeBankFile (layout);
    // Further song 3 stored with a length of 159.
    const auto headerSize = PatternBankFile::header ("QDR", "1.2.3").getSize();
    // Skips the global block, song 0, the 128 patterns and further songs 1 and 2, each with its
    // head of 12. Adding 11 then reaches the low byte of the length, 160. The message counts from
    // one and calls it song 4.
    const size_t song3 = headerSize + 12 + 272 + 12 + 160 + 128 * (12 + 2368) + 2 * (12 + 160);
    static_cast<juce::uint8*> (contents.getData())[song3 + 11] = 159;
    PatternBankFile bank;
    const auto result = PatternBankFile::read (write (contents), layout, bank);
    EXPECT_TRUE (result.getErrorMessage().contains ("song 4 does not belong")) << result.getErrorMessage();
}

//==============================================================================
TEST (PatternBankFileWriter, ReplacesTheTargetOnlyWhenCommitted)
{
    TempFolder temp;
    // Text that no bank file contains, so the later comparison shows at once whether the target
    // was touched.
    const auto target = temp.write ("backup.sqs", "old backup");
    const auto& layout = *PatternBankLayout::forType (11);
    Bytes reply;
    reply.insertMultiple (0, 0x05, 69);

    {
        // Goes out of scope without a commit. Its destructor has to remove what was written and
        // leave the old backup in place.
        PatternBankFileWriter abandoned (target, "GLIMMO 4", "Unknown");
        ASSERT_TRUE (abandoned.isOpen());
        EXPECT_TRUE (abandoned.append (layout, layout.slots[0], reply.begin(), reply.size()));
    }
    EXPECT_EQ (target.loadFileAsString(), "old backup");
    // One file in the folder means that no temporary file is left beside the target.
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFiles), 1);

    PatternBankFileWriter writer (target, "GLIMMO 4", "Unknown");
    // The writer does not ask for a complete bank: one record of 4 + 69 bytes after the header can
    // be committed.
    ASSERT_TRUE (writer.append (layout, layout.slots[0], reply.begin(), reply.size()));
    ASSERT_TRUE (writer.commit());
    juce::MemoryBlock written;
    target.loadFileAsData (written);
    const auto header = PatternBankFile::header ("GLIMMO 4", "Unknown");
    EXPECT_EQ (written.getSize(), header.getSize() + 4 + 69);
    EXPECT_EQ (juce::MemoryBlock (written.getData(), header.getSize()), header);
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (PatternBankFileWriter, ATargetThatCannotBeCreatedIsNotOpen)
{
    TempFolder temp;
    const auto blocker = temp.write ("plain", "a file where a folder would have to be");
    // The parent of this path is a plain file, so the target can't be created. The constructor
    // reports that through isOpen, and a commit without an open file fails.
    PatternBankFileWriter writer (blocker.getChildFile ("bank.sqs"), "QDR", "1.0.0");
    EXPECT_FALSE (writer.isOpen());
    EXPECT_FALSE (writer.commit());
}

//==============================================================================
TEST (PatternFile, BytesOfAFile)
{
    PatternFile file;
    file.deviceName = "";
    file.firmwareVersion = "Unknown";
    // A block has no indices in front, just its length in four bytes. The two text fields look the
    // same as in a bank file.
    file.blocks.add ({ 1, 2, 3 });
    EXPECT_EQ (bytesOf (file.toBytes()),
               (std::vector<int> { 0x23, 0x98, 0x54, 0x76, 0, 0, 0, 0, 0, 0, 0, 14, 0, 'U', 0, 'n', 0, 'k', 0, 'n', 0, 'o',
                                   0, 'w', 0, 'n', 0, 0, 0, 3, 1, 2, 3 }));

    // A type-4 file: three blocks of 144, 136 and 960 bytes.
    PatternFile songMode;
    songMode.deviceName = "Preset Synth 36";
    songMode.firmwareVersion = "1.2.3";
    for (int length : { 144, 136, 960 })
    {
        Bytes block;
        block.insertMultiple (0, 0, length);
        songMode.blocks.add (block);
    }
    // The blocks hold 1240 bytes. Magic number, two text counts and three block lengths add 6 x 4
    // = 24, which makes 1264. The texts have 15 and 5 characters of two bytes, hence 30 and 10.
    EXPECT_EQ (songMode.toBytes().getSize(), 1264u + 30 + 10);
}

TEST (PatternFile, SaveAndLoad)
{
    TempFolder temp;
    // Longer than what replaces it, so a save that did not cut the file off would fail the size
    // check.
    const auto target = temp.write ("pattern.seq", "an older and much longer file than the pattern that replaces it");
    PatternFile file;
    file.deviceName = "XT-318";
    file.firmwareVersion = "2.0.1";
    file.blocks.add ({ 9, 8 });
    // An empty block must survive as a length of 0, or the block after it would move up.
    file.blocks.add ({});
    file.blocks.add ({ 7 });
    ASSERT_TRUE (file.save (target).wasOk());
    EXPECT_EQ (target.getSize(), (juce::int64) file.toBytes().getSize());

    PatternFile loaded;
    // The caller says how many blocks it expects, since the format itself stores no count.
    ASSERT_TRUE (PatternFile::load (target, 3, loaded).wasOk());
    EXPECT_EQ (loaded.deviceName, "XT-318");
    EXPECT_EQ (loaded.firmwareVersion, "2.0.1");
    EXPECT_EQ (loaded.blocks, file.blocks);

    // A reader that expects more blocks than the file holds refuses it.
    EXPECT_TRUE (PatternFile::load (target, 4, loaded).getErrorMessage().contains ("is incomplete"));

    // Saving into a folder that cannot exist fails and writes nothing.
    const auto blocker = temp.write ("plain", "x");
    EXPECT_TRUE (file.save (blocker.getChildFile ("p.seq")).failed());
}

TEST (PatternFile, RefusesWhatIsNotAPatternFile)
{
    TempFolder temp;
    PatternFile file;
    file.deviceName = "QDR";
    file.firmwareVersion = "1.0.0";
    file.blocks.add ({ 1, 2, 3, 4 });
    const auto good = file.toBytes();

    // Copies the good bytes before changing one, so the cases stay independent of each other.
    const auto changed = [&] (size_t at, juce::uint8 value)
    {
        auto copy = good;
        static_cast<juce::uint8*> (copy.getData())[at] = value;
        return copy;
    };
    struct Case
    {
        const char* what;
        juce::MemoryBlock contents;
        const char* message;
    };
    // The file ends with a length of four bytes and a block of four, so offsets from the end find
    // them. Size - 5 is the low byte of the length: 5 asks for one byte more than there is. Size -
    // 8 is its high byte, where 0xFF makes the number negative. Cutting 6 bytes leaves half of the
    // length.
    const Case cases[] = {
        { "empty", juce::MemoryBlock(), "is not a sequencer pattern file" },
        { "bank file magic", changed (0, 0x87), "is not a sequencer pattern file" },
        { "device name count past the end", changed (5, 0x7F), "is not a sequencer pattern file" },
        { "block longer than the file", changed (good.getSize() - 5, 5), "is incomplete" },
        { "block length negative", changed (good.getSize() - 8, 0xFF), "is incomplete" },
        { "cut inside the length", juce::MemoryBlock (good.getData(), good.getSize() - 6), "is incomplete" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto path = temp.write ("p.seq", c.contents);
        PatternFile loaded;
        const auto result = PatternFile::load (path, 1, loaded);
        ASSERT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (c.message)) << result.getErrorMessage();
    }
}
