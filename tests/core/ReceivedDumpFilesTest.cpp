/*
 * Checks what the core does with a file received from an instrument: global settings, name lists,
 * and patch or sequence slots. A test enters a model's demo, sets controller fields directly
 * instead of running a transfer, and hands the file over by name through receive. Results are read
 * from the controllers' fields, the queue of outgoing dump files and the recorded dialogs. The
 * core is a singleton, so enter must run before the general and librarian pointers are used, and
 * the core is deleted when the test ends.
 */
#include <gtest/gtest.h>

#include "core/CoreController.h"
#include "core/DumpFileMessages.h"
#include "librarian/LibrarianController.h"
#include "samples/SampleController.h"
#include "settings/GeneralController.h"
#include "support/ManualScheduler.h"
#include "support/RecordingDialogSink.h"
#include "support/TempFolder.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;

const char* const registry[][2] = {
    { "qvlo27", R"({"devices":[{"devicename":"QV-Lo 27","protocol":3,"modelid":["00","01","27"],"cloudmodel":"qvlo27"}],
                    "functions":[{"name":"General"},{"name":"Librarian"}]})" },
    { "kem27", R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"],"cloudmodel":"kem27"}],
                   "functions":[{"name":"General"},{"name":"Librarian"}]})" },
};

/** The 7-in-8 form in which files travel. */
Bytes packed (const Bytes& bytes)
{
    Bytes out;
    // Up to seven bytes pack into at most eight, so room for whole groups is made first: 20 bytes
    // give (20 + 6) / 7 = 3 groups, or 24 bytes. PackSysexData returns the length it used, and the
    // array is cut to that.
    out.resize ((bytes.size() + 6) / 7 * 8);
    out.resize (SampleController::PackSysexData (bytes.begin(), out.begin(), (juce::uint32) bytes.size()));
    return out;
}

Bytes text (const char* characters)
{
    return Bytes (reinterpret_cast<const juce::uint8*> (characters), (int) std::strlen (characters));
}

// The value starts at -1, so an expected 0 proves that the handler wrote it. The var shares
// ownership of the object by reference count, so nothing has to delete it.
juce::var parameter (int byteIdx, int numBytes)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("byteIdx", byteIdx);
    object->setProperty ("numBytes", numBytes);
    object->setProperty ("value", -1);
    return juce::var (object);
}
} // namespace

/** The singleton core in a model's demo, which has every controller and sends nothing. */
class ReceivedDumpFilesTest : public ::testing::Test
{
public: // the case tables below arrange and check through these
    // The config files must exist before initialize reads the folder. The controller pointers are
    // borrowed from the core and go stale when it is deleted, so they are fetched anew on each
    // call.
    void enter (const juce::String& deviceName)
    {
        for (auto& model : registry)
            temp.write ("Devices/" + juce::String (model[0]) + "/config.json", model[1]);
        core = CoreController::getInstance();
        core->initialize (temp.file ("Devices"), temp.file ("settings"));
        ASSERT_TRUE (core->gotoDemoDeviceByName (deviceName));
        general = core->generalController.get();
        librarian = core->librarianController.get();
    }

    // Runs before the fixture's members are destroyed, so the core goes while the folder, dialog
    // sink and clock still exist. A test may already have deleted the core itself.
    void TearDown() override { CoreController::deleteInstance(); }

    // The result of the check byte is set as a flag first, because receivedDumpFileData takes no
    // argument for it. The size is the declared length, independent of the data's real one. Data
    // goes in as given, so callers pack it where the handler expects that form.
    void receive (const juce::String& name, const Bytes& data, bool intact = true, int size = 0)
    {
        core->lastReceivedFileIntact = intact;
        core->receivedDumpFileData (DumpFileMessages::paddedName (name), size, data);
    }

    juce::var valueOf (int item) { return general->values[item].getProperty ("value", {}); }

    TempFolder temp;
    RecordingDialogSink dialogs;
    ManualScheduler clock;
    CoreController* core = nullptr;
    GeneralController* general = nullptr;
    LibrarianController* librarian = nullptr;
};

TEST_F (ReceivedDumpFilesTest, Kem27GlobalsGiveEachParameterItsLittleEndianValue)
{
    enter ("Kem 27");
    // The block has indexes 0 to 6. parameter (2, 2) reads 0x34 and 0x12, low byte first, which
    // makes 0x1234. parameter (5, 2) ends exactly on index 6, while parameter (6, 2) would need
    // index 7 and gives 0. The bare 7 is no object and must stay as it is.
    general->values = { parameter (2, 2), parameter (0, 0), parameter (5, 2), parameter (6, 2), parameter (0, 5), 7 };
    receive ("Globals", packed ({ 0x01, 0x02, 0x34, 0x12, 0x56, 0x78, 0x7F }));

    EXPECT_EQ (general->globalsBlock, (Bytes { 0x01, 0x02, 0x34, 0x12, 0x56, 0x78, 0x7F }));
    EXPECT_EQ ((int) valueOf (0), 0x1234);
    EXPECT_EQ ((int) valueOf (1), 0);
    EXPECT_EQ ((int) valueOf (2), 0x7F78) << "bytes ending at the last one are inside the block";
    EXPECT_EQ ((int) valueOf (3), 0) << "a byte beyond the block";
    EXPECT_EQ ((int) valueOf (4), 0) << "more bytes than a value holds";
    EXPECT_EQ ((int) general->values[5], 7);
}

TEST_F (ReceivedDumpFilesTest, QvloGlobalsReplaceTheValuesPositionByPosition)
{
    enter ("QV-Lo 27");
    // Two more values than the file has bytes: the last two must turn to 0 instead of keeping
    // their 9.
    general->values = { 9, 9, 9, 9, 9, 9, 9, 9, 9 };
    receive ("Globals", packed ({ 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ (general->values, (juce::Array<juce::var> { 1, 2, 3, 4, 5, 6, 7, 0, 0 }));
}

TEST_F (ReceivedDumpFilesTest, QvloPatchNamesAreSixteenCharactersFromSevenBitPairs)
{
    enter ("QV-Lo 27");
    librarian->busy = true;
    librarian->namesReadPending = true;
    core->busyProgress = 1.1;
    Bytes records;
    // One whole record of 16 bytes and 4 bytes of a second. resize fills with zeros, which come
    // out as blanks, and the cut-off record still yields a full name.
    records.resize (16 + 4);
    // The low byte comes first. 0x20C1 & 0x7F is 0x41 and 0x20C1 >> 7 is 0x41 again, so eight
    // words make 16 characters.
    records.set (0, 0xC1); // the word 20C1: 'A', 'A'
    records.set (1, 0x20);
    receive ("Patch Names", packed (records));

    EXPECT_EQ (librarian->patchNamesQVLO, (juce::StringArray { "AA              ", "                " }));
    EXPECT_FALSE (librarian->busy);
    EXPECT_FALSE (librarian->namesReadPending);
    EXPECT_EQ (core->busyProgress, 0.0);
}

TEST_F (ReceivedDumpFilesTest, Kem27BanksFillTheirOwnSlotsAndStepToTheNextBank)
{
    enter ("Kem 27");
    librarian->namesBank = 0;
    librarian->busy = true;
    // Two names of 16 characters and one of 10. The control byte 0x01 must become a blank, and the
    // short last name is not padded.
    const auto bank = text ("Bright Lead     Deep Bass\x01      Pad 3 Keys"); // 42 bytes: six whole groups
    receive ("Patch Names A", packed (bank));
    ASSERT_EQ (librarian->patchNamesKEM27.size(), 128);
    EXPECT_EQ (librarian->patchNamesKEM27[0], "Bright Lead     ");
    EXPECT_EQ (librarian->patchNamesKEM27[1], "Deep Bass       ");
    EXPECT_EQ (librarian->patchNamesKEM27[2], "Pad 3 Keys");
    EXPECT_EQ (librarian->patchNamesKEM27[3].trim(), "");
    EXPECT_EQ (librarian->namesBank, 1);
    EXPECT_TRUE (librarian->nextBankPending);
    EXPECT_EQ (librarian->getTimerInterval(), 100);

    // A bank that is not the one being read lands nowhere.
    receive ("Patch Names C", packed (text ("Late")));
    EXPECT_EQ (librarian->patchNamesKEM27.size(), 128);
    EXPECT_EQ (librarian->namesBank, 1);

    // Jumps to the last bank, whose names start at 3 * 128 = 384. Its arrival must end the read,
    // where bank A left a next step pending on the timer.
    librarian->namesBank = 3;
    receive ("Patch Names D", packed (text ("Last")));
    EXPECT_EQ (librarian->namesBank, -1);
    EXPECT_FALSE (librarian->busy);
    ASSERT_EQ (librarian->patchNamesKEM27.size(), 512);
    EXPECT_EQ (librarian->patchNamesKEM27[384].trim(), "Last");
}

TEST_F (ReceivedDumpFilesTest, AtrophyNamesStartAtEveryCapitalLetter)
{
    enter ("Kem 27");
    // The literal is split because a hex escape takes in the hex digits after it: in one piece,
    // \x05Fa would be read as one character. S and F begin new names, the small d of drift does
    // not.
    receive ("Atrophy Names", packed (text ("old Slow drift\x05" "Fast ")));
    EXPECT_EQ (general->atrophyNames, (juce::StringArray { "old", "Slow drift", "Fast" }));
}

TEST_F (ReceivedDumpFilesTest, NamesThatNoHandlerTakesAreIgnored)
{
    enter ("QV-Lo 27");
    general->values = { 5 };
    // A known name with one character too many, a name of no known kind, and one shaped like a
    // slot name. They must pass without a dialog.
    for (auto name : { "Patch NamesX", "Unknown", "E000" })
        receive (name, packed (text ("whatever")));
    EXPECT_EQ ((int) general->values[0], 5);
    EXPECT_TRUE (librarian->patchNamesQVLO.isEmpty());
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (ReceivedDumpFilesTest, SlotDumpsAreCachedByTheModelsTagTable)
{
    enter ("Kem 27");
    // Slots count from zero in banks of 128, so B006 is 128 + 6 = 134. The declared length 77
    // differs from the five bytes of data, which shows that it is stored as given and not
    // measured.
    receive ("B006", text ("patch"), true, 77);
    EXPECT_EQ (librarian->patchDataKEM27[134], text ("patch"));
    EXPECT_EQ (librarian->patchDeclaredLength, 77);

    // Patch and sequence files share the slot name, so this flag decides which cache receives the
    // file.
    librarian->readingSequence = true;
    receive ("B006", text ("sequence"), true, 88);
    EXPECT_EQ (librarian->sequenceDataKEM27[134], text ("sequence"));
    EXPECT_EQ (librarian->sequenceDeclaredLength, 88);
    EXPECT_EQ (librarian->patchDataKEM27[134], text ("patch"));
}

TEST_F (ReceivedDumpFilesTest, ARenameWritesThePatchBackUnderItsNewName)
{
    enter ("Kem 27");
    librarian->renamePending = true;
    librarian->renameSlot = 3;
    librarian->renameNewName = "New Name        ";
    librarian->busy = true;
    librarian->patchNamesKEM27 = { "a", "b", "c", "Old Name        " };

    // The name fills the first 16 bytes of the patch. The rename replaces just those, so the two
    // bytes behind them must come through unchanged.
    auto patch = text ("Old Name        ");
    patch.addArray ({ 0x11, 0x22 });
    receive ("A003", patch, true, 18);

    auto renamed = text ("New Name        ");
    renamed.addArray ({ 0x11, 0x22 });
    EXPECT_EQ (librarian->patchDataKEM27[3], renamed);
    EXPECT_EQ (librarian->patchNamesKEM27[3], "New Name        ");
    EXPECT_FALSE (librarian->renamePending);
    ASSERT_EQ (core->dumpFileQueue.size(), 1);
    EXPECT_EQ (core->dumpFileQueue.getReference (0).operation, "set");
    EXPECT_EQ (core->dumpFileQueue.getReference (0).dataCopy, renamed);
    EXPECT_EQ (DumpFileMessages::nameText (core->dumpFileQueue.getReference (0).fileName), "PatchX A003");

    // With the queue emptied, an entry could come only from the second rename. Its patch has 15
    // bytes, one less than a name takes, so it must be refused.
    core->dumpFileQueue.clear();
    librarian->renamePending = true;
    librarian->renameSlot = 4;
    librarian->renameNewName = "Short           ";
    receive ("A004", text ("fifteen bytes.."));
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Rename Failed");
}

TEST_F (ReceivedDumpFilesTest, AShortNewNameIsPaddedWithBlanks)
{
    enter ("Kem 27");
    librarian->renamePending = true;
    librarian->renameSlot = 3;
    librarian->renameNewName = "Ab";
    librarian->patchNamesKEM27 = { "a", "b", "c", "Old Name        " };

    auto patch = text ("Old Name        ");
    patch.add (0x33);
    receive ("A003", patch, true, 17);

    // Two letters and 14 blanks. Without the padding, the old name would show through or 0x33
    // would move from index 16.
    auto renamed = text ("Ab              ");
    renamed.add (0x33);
    ASSERT_EQ (core->dumpFileQueue.size(), 1);
    EXPECT_EQ (core->dumpFileQueue.getReference (0).dataCopy, renamed);
    EXPECT_EQ (librarian->patchNamesKEM27[3], "Ab              ");
}

TEST_F (ReceivedDumpFilesTest, AnExportWithSequencesTakesThePatchThenTheSequence)
{
    enter ("Kem 27");
    const auto folder = temp.file ("export");
    folder.createDirectory();
    librarian->exportReadActive = true;
    librarian->exportIndex = 0;
    librarian->exportIsKem27 = true;
    librarian->exportIndividually = true;
    librarian->exportDirectory = folder;
    librarian->exportPresetName = "  ";
    bool done = false;
    librarian->exportCompletion = [&] (bool, juce::String) { done = true; };

    // The same file name arrives twice. The first is taken as the patch and makes the export ask
    // for the slot's sequence. readingSequence is then set, so the second is taken as that
    // sequence.
    receive ("A000", text ("patch bytes"), true, 11);
    EXPECT_TRUE (librarian->readingSequence);
    EXPECT_TRUE (librarian->sequenceReadPending);
    EXPECT_FALSE (done);

    receive ("A000", text ("sequence bytes"), true, 14);
    EXPECT_FALSE (librarian->exportReadActive);
    EXPECT_FALSE (librarian->readingSequence);
    EXPECT_TRUE (done) << "the last slot ends the export";
}

/** Every place a received file is used refuses one whose check byte failed, and says so. */
TEST_F (ReceivedDumpFilesTest, CorruptedFilesAreRefusedWithAMessage)
{
    // arrange and check take the fixture as a parameter because the table is built before the
    // first core exists, and the controllers change from case to case.
    struct Case
    {
        const char* device;
        const char* name;
        std::function<void (ReceivedDumpFilesTest&)> arrange;
        const char* title;
        const char* message;
        std::function<void (ReceivedDumpFilesTest&)> check;
    };
    // File names count slots from zero but messages count from one, so A001 is reported as A002.
    // The rename case has its own title and must also drop the pending rename.
    const Case cases[] = {
        { "Kem 27", "Globals", [] (auto& t) { t.general->values = { parameter (0, 1) }; }, "Transfer Failed",
          "The data read for the global settings was corrupted in transfer (checksum mismatch). They were not applied. Please try again.",
          [] (auto& t) { EXPECT_EQ ((int) t.valueOf (0), -1); EXPECT_TRUE (t.general->globalsBlock.isEmpty()); } },
        { "QV-Lo 27", "Globals", [] (auto& t) { t.general->values = { 4 }; }, "Transfer Failed",
          "The data read for the global settings was corrupted in transfer (checksum mismatch). They were not applied. Please try again.",
          [] (auto& t) { EXPECT_EQ ((int) t.general->values[0], 4); } },
        { "QV-Lo 27", "Patch Names", [] (auto& t) { t.librarian->patchNamesQVLO = { "kept" }; t.librarian->busy = true; },
          "Transfer Failed", "The data read for the patch names was corrupted in transfer (checksum mismatch). Please try again.",
          [] (auto& t) { EXPECT_EQ (t.librarian->patchNamesQVLO, juce::StringArray { "kept" }); EXPECT_FALSE (t.librarian->busy); } },
        { "Kem 27", "Patch Names B", [] (auto& t) { t.librarian->namesBank = 1; t.librarian->patchNamesKEM27 = { "a" }; },
          "Transfer Failed", "The data read for the patch names of bank B was corrupted in transfer (checksum mismatch). Please try again.",
          [] (auto& t) { EXPECT_EQ (t.librarian->patchNamesKEM27.size(), 1); EXPECT_EQ (t.librarian->namesBank, -1); } },
        { "Kem 27", "Atrophy Names", [] (auto& t) { t.general->atrophyNames = { "Kept" }; }, "Transfer Failed",
          "The data read for the atrophy names was corrupted in transfer (checksum mismatch). Please try again.",
          [] (auto& t) { EXPECT_EQ (t.general->atrophyNames, juce::StringArray { "Kept" }); } },
        { "QV-Lo 27", "A001", [] (auto&) {}, "Transfer Failed",
          "The data read for A002 was corrupted in transfer (checksum mismatch). Please try again.",
          [] (auto& t) { EXPECT_TRUE (t.librarian->patchDataQVLO[1].isEmpty()); } },
        { "Kem 27", "A002",
          [] (auto& t) { t.librarian->renamePending = true; t.librarian->renameSlot = 2; t.librarian->renameNewName = "Renamed         "; },
          "Rename Failed", "The data read for A003 was corrupted in transfer (checksum mismatch). Rename cancelled.",
          [] (auto& t) { EXPECT_TRUE (t.core->dumpFileQueue.isEmpty()); EXPECT_FALSE (t.librarian->renamePending);
                         EXPECT_TRUE (t.librarian->patchDataKEM27[2].isEmpty()); } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.device) + " " + c.name);
        // enter comes first because arrange writes into the new core's controllers. The dialog
        // sink outlives the cores, so requests left by the previous case are cleared before
        // counting.
        enter (c.device);
        dialogs.requests.clear();
        c.arrange (*this);
        receive (c.name, packed (text ("Corrupted data of some length")), false);
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, c.title);
        EXPECT_EQ (dialogs.requests[0].text, c.message);
        c.check (*this);
        CoreController::deleteInstance();
    }
}

TEST_F (ReceivedDumpFilesTest, ACorruptedExportReadFailsThatSlotNamedFromOne)
{
    enter ("Kem 27");
    librarian->exportReadActive = true;
    // Slot 134 is file B006, shown to the user as B007. During an export the failure is reported
    // through the completion's message, and the damaged data must not reach the cache.
    librarian->exportIndex = 134;
    juce::String reported;
    librarian->exportCompletion = [&] (bool, juce::String message) { reported = message; };
    receive ("B006", text ("patch"), false);
    EXPECT_EQ (reported, "The data read for B007 was corrupted in transfer (checksum mismatch). Please try again.");
    EXPECT_TRUE (librarian->patchDataKEM27[134].isEmpty());
}
