/*
 * Checks the librarian's two preset file formats by encoding records, parsing them back and
 * comparing both the bytes and the refusal messages. Records are built with repeatable random
 * data, so the same arguments give the same bytes. The helper vmpreset writes that format
 * independently of the encoder, including headers that contradict their contents, while SysEx
 * damage is made by editing encoded bytes. The encoder depends on state in the librarian and the
 * core, so enter has to choose a model before encoded is called, and again after the core has been
 * deleted.
 */
#include <filesystem>

#include "librarian/LibrarianFixture.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;
using Record = LibrarianController::ExportedPresetRecord;

// Values stay within 0 to 127, as SysEx data bytes must, since a set top bit marks a status byte.
// A fixed seed makes the result repeatable.
Bytes sevenBit (int count, int seed)
{
    juce::Random random (seed);
    Bytes bytes;
    for (int i = 0; i < count; ++i)
        bytes.add ((juce::uint8) random.nextInt (128));
    return bytes;
}

// The declared lengths are stored as given and needn't match the byte counts. Patch and sequence
// use different seeds, so a reader that mixed the two up would be noticed.
Record record (int slot, const juce::String& name, int patchBytes, int patchDeclared, int sequenceBytes = 0,
               int sequenceDeclared = 0)
{
    return { slot, name, sevenBit (patchBytes, slot + 1), patchDeclared, sevenBit (sequenceBytes, slot + 1000), sequenceDeclared };
}

// Names are left out for SysEx round trips, where the reader derives the name from the slot.
bool sameRecords (const juce::Array<Record>& a, const juce::Array<Record>& b, bool compareNames = true)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].slot != b[i].slot || (compareNames && a[i].name != b[i].name) || a[i].patchData != b[i].patchData
            || a[i].patchDeclaredLength != b[i].patchDeclaredLength || a[i].sequenceData != b[i].sequenceData
            || a[i].sequenceDeclaredLength != b[i].sequenceDeclaredLength)
            return false;
    return true;
}

struct Parsed
{
    bool ok = false;
    bool isKem27 = false;
    juce::Array<Record> records;
    juce::String error;
};

Parsed parse (const juce::MemoryBlock& bytes)
{
    // The parser fills model, records and error through references, so a test can check that a
    // refused file left no records behind.
    Parsed p;
    p.ok = LibrarianController::parsePresetFileData (bytes, p.isKem27, p.records, p.error);
    return p;
}

/** A .vmpreset file written by hand: header fields, then records as given. */
juce::MemoryBlock vmpreset (int version, int model, int count, const juce::Array<Record>& records, bool kem27)
{
    juce::MemoryOutputStream out;
    // Eight characters without a terminator; the integers that follow are little-endian.
    out.write ("VMPRESET", 8);
    out.writeInt (version);
    out.writeByte ((char) model);
    out.writeInt (count);
    for (auto& r : records)
    {
        out.writeInt (r.slot);
        // The extra byte is the terminating zero, which ends a name of any length.
        out.write (r.name.toRawUTF8(), std::strlen (r.name.toRawUTF8()) + 1);
        out.writeInt (r.patchData.size());
        out.write (r.patchData.begin(), (size_t) r.patchData.size());
        out.writeInt (r.patchDeclaredLength);
        // Depends on the flag, not on the model byte written above.
        if (kem27)
        {
            out.writeInt (r.sequenceData.size());
            out.write (r.sequenceData.begin(), (size_t) r.sequenceData.size());
            out.writeInt (r.sequenceDeclaredLength);
        }
    }
    return out.getMemoryBlock();
}

juce::String hexText (const juce::MemoryBlock& bytes, const juce::String& before, const juce::String& after,
                      bool upper, const juce::String& lineEnd)
{
    juce::String text;
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        // toHexString drops leading zeros, so 5 would otherwise appear as a single digit.
        auto hex = juce::String::toHexString ((int) b[i]).paddedLeft ('0', 2);
        text << before << (upper ? hex.toUpperCase() : hex) << after;
        // F7 ends a SysEx message, so this puts one message on a line.
        if (b[i] == 0xF7)
            text << lineEnd;
    }
    return text;
}
} // namespace

class PresetFileFormatsTest : public LibrarianFixture
{
protected:
    /** Demo of the model: the writer takes its model bytes and firmware from the core. */
    void enter (const juce::String& name, std::array<int, 3> firmware = { 0, 3, 117 })
    {
        registerModels();
        // A failure here leaves only enter, not the test that called it.
        ASSERT_TRUE (core->gotoDemoDeviceByName (name));
        // The core owns the librarian; after deleteInstance this pointer is stale until enter runs
        // again.
        librarian = core->librarianController.get();
        core->updateController->setFirmwareVersionCode (0, firmware[0], firmware[1], firmware[2]);
        librarian->exportIsKem27 = name == "Kem 27";
    }

    juce::MemoryBlock encoded (LibrarianController::PresetFileFormat format, const juce::Array<Record>& records)
    {
        // The format stays set after the call, and later direct calls to the librarian use it.
        librarian->exportFormat = format;
        juce::MemoryBlock bytes;
        EXPECT_TRUE (librarian->encodePresetRecords (records, bytes));
        return bytes;
    }
};

TEST_F (PresetFileFormatsTest, VmpresetLayoutAndRoundTrip)
{
    enter ("Kem 27");
    const juce::Array<Record> records { record (42, "Lunar", 700, 1234, 900, 5678) };
    const auto bytes = encoded (LibrarianController::vmpresetFile, records);
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) b, 8), "VMPRESET");
    // Thirteen bytes after the mark: version 3, model 0, count 1 and slot 42, each integer with
    // its low byte first.
    EXPECT_EQ ((std::vector<int> (b + 8, b + 21)), (std::vector<int> { 3, 0, 0, 0, 0x00, 1, 0, 0, 0, 42, 0, 0, 0 }));
    EXPECT_EQ (bytes, vmpreset (3, 0, 1, records, true));

    const auto p = parse (bytes);
    ASSERT_TRUE (p.ok) << p.error;
    EXPECT_TRUE (p.isKem27);
    EXPECT_TRUE (sameRecords (p.records, records));

    // Without the KEM 27 the model byte is 01 and no sequence fields are written.
    librarian->exportIsKem27 = false;
    EXPECT_EQ (encoded (LibrarianController::vmpresetFile, records), vmpreset (3, 1, 1, records, false));
}

TEST_F (PresetFileFormatsTest, VmpresetReaderRefusesWholeFiles)
{
    const auto good = record (0, "A", 10, 10, 10, 10);
    const juce::String notPreset = "This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file.";
    const juce::String corrupted = "This preset file is corrupted or truncated.";
    // The block is taken by value, so the caller's bytes stay whole.
    auto cut = [] (juce::MemoryBlock block, size_t bytes) { block.setSize (block.getSize() - bytes); return block; };
    auto extra = [] (juce::MemoryBlock block) { block.append ("tail", 4); return block; };

    // A bad second record must cost the good first one as well, as the empty record list below
    // shows. Slots -1 and 512 lie just outside the range, and a count of 513 exceeds the 512
    // slots. Cutting 5 bytes removes the last declared length and one sequence byte. A file
    // shorter than the eight-byte mark isn't recognised as a preset at all, so it isn't called
    // corrupted.
    const std::pair<juce::MemoryBlock, juce::String> cases[] = {
        { vmpreset (2, 0, 1, { good }, true), "This preset file uses an unsupported format version." },
        { vmpreset (4, 0, 1, { good }, true), "This preset file was created by a newer version of Voxmaranth. Please update Voxmaranth to import it." },
        { vmpreset (3, 0, 0, {}, true), corrupted },
        { vmpreset (3, 0, 513, { good }, true), corrupted },
        { vmpreset (3, 0, 2, { good, record (-1, "B", 10, 10, 10, 10) }, true), corrupted },
        { vmpreset (3, 0, 2, { good, record (512, "B", 10, 10, 10, 10) }, true), corrupted },
        { vmpreset (3, 0, 1, { record (0, "A", 10, 0, 10, 10) }, true), corrupted },
        { vmpreset (3, 0, 1, { record (0, "A", 10, 10, 10, 1048577) }, true), corrupted },
        { cut (vmpreset (3, 0, 1, { good }, true), 5), corrupted },
        { juce::MemoryBlock(), notPreset },
        { juce::MemoryBlock ("VMPRES", 6), notPreset },
    };
    for (auto& [bytes, message] : cases)
    {
        const auto p = parse (bytes);
        EXPECT_FALSE (p.ok);
        EXPECT_EQ (p.error, message);
        EXPECT_TRUE (p.records.isEmpty());
    }
    // The first and the last slot are accepted.
    for (int slot : { 0, 511 })
        EXPECT_TRUE (parse (vmpreset (3, 0, 1, { record (slot, "A", 10, 10, 10, 10) }, true)).ok);
    // Bytes after the last record are ignored.
    EXPECT_TRUE (parse (extra (vmpreset (3, 0, 1, { good }, true))).ok);
}

TEST_F (PresetFileFormatsTest, SyxLayoutOfAQvloPreset)
{
    enter ("QV-Lo 27");
    const auto bytes = encoded (LibrarianController::syxFile, { record (0, "x", 848, 1379) });
    // The 848 patch bytes travel in pieces of 128 with 15 bytes around each: six messages of 143
    // and one of 80 + 15 = 95. With 40 bytes in front and 6 behind, 40 + 858 + 95 + 6 = 999.
    ASSERT_EQ (bytes.getSize(), 999u);
    const auto* b = static_cast<const juce::uint8*> (bytes.getData());
    const std::vector<int> header { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3A, 0x7F, 0x74, 0x07, 0x01, 0x7F, 0x42, 0x49,
                                    0x4E, 0x20, 0x63, 0x05, 0x00, 0x00, 0x50, 0x61, 0x74, 0x63, 0x68, 0x58, 0x20, 0x41,
                                    0x30, 0x30, 0x30, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0x03, 0x75, 0xF7 };
    EXPECT_EQ ((std::vector<int> (b, b + 40)), header);
    EXPECT_EQ ((std::vector<int> (b + 40, b + 53)), (std::vector<int> { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3A, 0x7F, 0x74, 0x07, 0x02, 0x00, 0x7F }));
    // The first data message starts at 40 and is 143 bytes long, so its end mark sits at offset
    // 142.
    EXPECT_EQ (b[40 + 142], 0xF7);
    EXPECT_EQ ((std::vector<int> (b + 993, b + 999)), (std::vector<int> { 0xF0, 0x7E, 0x00, 0x7B, 0x00, 0xF7 }));
}

TEST_F (PresetFileFormatsTest, SyxRoundTripsOfBothFamilies)
{
    enter ("QV-Lo 27");
    const juce::Array<Record> qvlo { record (0, "x", 848, 1379), record (511, "y", 300, 533) };
    auto p = parse (encoded (LibrarianController::syxFile, qvlo));
    ASSERT_TRUE (p.ok) << p.error;
    EXPECT_FALSE (p.isKem27);
    EXPECT_TRUE (sameRecords (p.records, qvlo, false));
    // The name "x" isn't kept; the reader names the preset after its slot.
    EXPECT_EQ (p.records[0].name, "A001");
    EXPECT_EQ (p.records[1].name, "D128");
    // The parsed result holds its own copies, but librarian must not be used until enter has run
    // for the next model.
    CoreController::deleteInstance();

    enter ("Kem 27");
    const juce::Array<Record> kem { record (130, "x", 700, 1111, 3000, 5931) };
    p = parse (encoded (LibrarianController::syxFile, kem));
    ASSERT_TRUE (p.ok) << p.error;
    EXPECT_TRUE (p.isKem27);
    EXPECT_TRUE (sameRecords (p.records, kem, false));
    EXPECT_EQ (p.records[0].name, "B003");

    // Records the reader would refuse are not written at all.
    juce::MemoryBlock refused;
    // The format is still SysEx from the encoded call above. A KEM 27 record without sequence data
    // is refused.
    EXPECT_FALSE (librarian->encodePresetRecords ({ record (1, "x", 700, 1111, 0, 0) }, refused));
    EXPECT_FALSE (librarian->writePresetRecordsToFile (temp.file ("empty.syx"), { record (1, "x", 700, 1111, 0, 0) }));
    // A refused write leaves no file behind.
    EXPECT_FALSE (temp.file ("empty.syx").exists());
}

TEST_F (PresetFileFormatsTest, SyxReaderSkipsOtherMessagesAndRefusesDamage)
{
    enter ("QV-Lo 27");
    const auto good = encoded (LibrarianController::syxFile, { record (5, "x", 848, 1379) });

    // A universal message and a dump of global settings before the preset are skipped.
    juce::MemoryBlock withOthers;
    const juce::uint8 identity[] = { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x00, 0x01, 0x02, 0xF7 };
    withOthers.append (identity, sizeof (identity));
    auto globals = good;
    // Replaces the 16 characters of the name at offset 20 with as many others, so the message
    // keeps its length and just the name tells it from a preset.
    std::memcpy (static_cast<char*> (globals.getData()) + 20, "Globals         ", 16);
    withOthers.append (globals.getData(), globals.getSize());
    withOthers.append (good.getData(), good.getSize());
    auto p = parse (withOthers);
    ASSERT_TRUE (p.ok) << p.error;
    ASSERT_EQ (p.records.size(), 1);
    EXPECT_EQ (p.records[0].slot, 5);

    auto changed = good;
    // Offset 60 lies within the first data message, past its 13 leading bytes. Flipping the lowest
    // bit keeps the value below 0x80, so the message stays well formed and only the checksum is
    // wrong.
    static_cast<juce::uint8*> (changed.getData())[60] ^= 0x01;
    auto cut = good;
    // Takes the closing 6-byte message and the last 14 bytes of the data message before it, end
    // mark included.
    cut.setSize (cut.getSize() - 20);
    auto otherModel = good;
    // Changes the seventh byte of each message that begins with F0 00; the closing message begins
    // with F0 7E and is left alone. The bound i + 6 keeps the write inside the block.
    for (size_t i = 0; i + 6 < otherModel.getSize(); ++i)
        if (static_cast<juce::uint8*> (otherModel.getData())[i] == 0xF0 && static_cast<juce::uint8*> (otherModel.getData())[i + 1] == 0x00)
            static_cast<juce::uint8*> (otherModel.getData())[i + 6] = 0x52;
    // The QV-Lo 27 blocks are plain copies and outlive the core they were made with.
    CoreController::deleteInstance();
    enter ("Kem 27");
    auto noSequence = encoded (LibrarianController::syxFile, { record (3, "x", 100, 100, 100, 100) });
    // The opening message takes 37 bytes, the 100 patch bytes take 115 with their 15 around them,
    // and the closing message takes 6. The file is whole up to here, so the complaint is about the
    // sequence and not about truncation.
    noSequence.setSize (37 + 115 + 6); // the patch transfer only

    const std::pair<juce::MemoryBlock, juce::String> cases[] = {
        { changed, "This SysEx file is corrupted (checksum mismatch)." },
        { cut, "This SysEx file is corrupted or truncated." },
        { noSequence, "Preset A004 in this SysEx file is missing its sequence data." },
        { otherModel, "This SysEx file is for a different device model." },
        { juce::MemoryBlock (identity, sizeof (identity)), "No QV-Lo 27 / KEM 27 presets were found in this SysEx file." },
    };
    for (auto& [bytes, message] : cases)
    {
        p = parse (bytes);
        EXPECT_FALSE (p.ok);
        EXPECT_EQ (p.error, message);
        EXPECT_TRUE (p.records.isEmpty());
    }
}

TEST_F (PresetFileFormatsTest, HexTextSpellsTheSameFile)
{
    enter ("QV-Lo 27");
    const juce::Array<Record> records { record (7, "x", 848, 1379) };
    const auto bytes = encoded (LibrarianController::syxFile, records);
    auto comma = hexText (bytes, "", ",", true, "");
    // The UTF-8 byte order mark, which text editors may put in front; the reader has to skip it.
    juce::MemoryBlock withMark ("\xEF\xBB\xBF", 3);
    withMark.append (comma.toRawUTF8(), (size_t) comma.getNumBytesAsUTF8());

    // The same bytes with commas, spaces, line ends or nothing between them, in either case, with
    // 0x in front or in quotes.
    const juce::String texts[] = {
        comma,
        hexText (bytes, "", ", ", true, "\r\n"),
        hexText (bytes, "", " ", false, ""),
        hexText (bytes, "0x", ",", false, ""),
        hexText (bytes, "", "", true, "\r\n"),
        hexText (bytes, "\"", "\",", true, ""),
    };
    for (auto& text : texts)
    {
        const auto p = parse (juce::MemoryBlock (text.toRawUTF8(), (size_t) text.getNumBytesAsUTF8()));
        ASSERT_TRUE (p.ok) << p.error;
        EXPECT_TRUE (sameRecords (p.records, records, false));
    }
    EXPECT_TRUE (parse (withMark).ok);

    const juce::String notPreset = "This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file.";
    // Plain prose, a list that doesn't start with F0, and one with a digit that isn't hexadecimal:
    // these are not taken for damaged SysEx but for no preset file at all.
    for (auto* text : { "This is a plain English sentence.", "7E,00,F7", "F0,0G,F7" })
        EXPECT_EQ (parse (juce::MemoryBlock (text, std::strlen (text))).error, notPreset) << text;
}

TEST_F (PresetFileFormatsTest, FilesAreJudgedByContentAndModel)
{
    enter ("QV-Lo 27");
    librarian->exportFormat = LibrarianController::syxFile;
    // The extensions are swapped on purpose: SysEx content under .vmpreset and the other way
    // round, so reading by extension would fail.
    const auto qvloSyx = temp.file ("qvlo.vmpreset");
    ASSERT_TRUE (librarian->writePresetRecordsToFile (qvloSyx, { record (5, "x", 300, 300) }));
    librarian->exportFormat = LibrarianController::vmpresetFile;
    const auto qvloVm = temp.file ("qvlo.syx");
    ASSERT_TRUE (librarian->writePresetRecordsToFile (qvloVm, { record (5, "Pad", 300, 300) }));
    // Two files written, two files in the folder: the writer leaves nothing else beside them.
    EXPECT_EQ (temp.file ("").getNumberOfChildFiles (juce::File::findFiles), 2);

    const auto peek = librarian->peekPresetFiles ({ qvloSyx, qvloVm });
    ASSERT_TRUE (peek.ok) << peek.error;
    ASSERT_EQ (peek.entries.size(), 2);
    // SysEx gives the name of slot 5 as its label, A006, while a .vmpreset file carries its own
    // name.
    EXPECT_EQ (peek.entries[0].name, "A006");
    EXPECT_EQ (peek.entries[1].name, "Pad");
    EXPECT_EQ (peek.entries[1].slot, 5);

    const auto bad = temp.write ("bad.syx", "nonsense");
    // With several files the message starts with the name of the bad one; peekPresetFile, which
    // takes one file, gives the bare reason.
    EXPECT_EQ (librarian->peekPresetFiles ({ qvloVm, bad }).error,
               "\"bad.syx\": This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file.");
    EXPECT_EQ (librarian->peekPresetFile (bad).error, "This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file.");
    EXPECT_EQ (librarian->peekPresetFiles ({}).error, "No preset file was selected.");
    EXPECT_EQ (librarian->peekPresetFile (temp.file ("missing.syx")).error,
               "Could not open \"" + temp.file ("missing.syx").getFullPathName() + "\".");

    // Changing the name alone is enough to make the file belong to another model.
    core->currentDeviceName = "Kem 27";
    EXPECT_EQ (librarian->peekPresetFile (qvloVm).error,
               "This preset file was exported from a QV-Lo device and can't be imported onto a KEM 27.");

    // Exactly 64 MiB is read (and judged by its content); one byte more is refused unread.
    const auto big = temp.file ("big.vmpreset");
    for (auto [size, message] : { std::pair<juce::int64, const char*> { 67108864, "This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file." },
                                  { 67108865, "This file is too large to be a preset file." } })
    {
        big.deleteFile();
        big.create();
        // Sets the length without writing 64 MiB from the test; the added bytes read as zero, so
        // the content isn't a preset.
        std::filesystem::resize_file (big.getFullPathName().toStdString(), (std::uintmax_t) size);
        EXPECT_EQ (librarian->peekPresetFile (big).error, message);
    }
}
