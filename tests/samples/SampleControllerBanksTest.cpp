/*
 * Checks how the controller reads, edits, exports and imports the sample banks of a simulated
 * drum. Most tests first call arrange(), which enters state 2 and runs the clock until the infos
 * and bank 0 are in, because later steps build on that table. An edit or import then sends a bank
 * message, waits for a status and reads the bank again; an export asks for the bank and saves the
 * reply. In these messages the bank number is added to 0x40 in byte 9, so bank 7 travels as 0x47.
 * The tests compare those bytes and check that the waiting and running flags are cleared.
 */
#include "samples/SampleControllerFixture.h"

class SampleBanksTest : public SampleControllerFixture
{
protected:
    /** Opens the arrangement mode and lets the sample infos and the first bank arrive. */
    void arrange()
    {
        controller().setCurrentState (2);
        run (2500);
    }

    juce::File bankFile (const juce::String& name, const Bytes& bytes)
    {
        return temp.write (name, juce::MemoryBlock (bytes.begin(), (size_t) bytes.size()));
    }

    /** The last message the drum received. */
    Bytes lastReceived() const
    {
        // Needs at least one message received by the drum, since back() on an empty list is
        // undefined.
        const auto& m = drum->received.back();
        return Bytes (m.getRawData(), m.getRawDataSize());
    }
};

TEST_F (SampleBanksTest, ArrangingAsksForTheSampleInfosThenTheBankAfterSilence)
{
    // 70000 does not fit in 16 bits and 0x134 below does not fit in 8, so a reader that drops the
    // upper bytes fails here.
    memory->samples = { { "KICK", 12, 70000 }, { "SNARE", 16, 10 } };
    memory->banks[0] = memory->makeTable ({ 1, 2, 0x134 }, "FACTORY");
    arrange();
    EXPECT_EQ (memory->requests (0x30), 1);
    EXPECT_EQ (memory->requests (0x40), 1);
    ASSERT_EQ (controller().sampleInfos.size(), 2);
    EXPECT_EQ (controller().sampleInfos[1]["name"].toString(), "SNARE");
    EXPECT_EQ ((int) controller().sampleInfos[0]["length"], 70000);
    EXPECT_EQ (controller().bankSampleNumbers[2], 0x134);
    EXPECT_EQ (controller().bankNames[0], "FACTORY");
    EXPECT_EQ (core->busyProgress, 0.0);

    controller().requestBankData (3);
    rig.settle();
    // The tenth byte, 0x43, is 0x40 plus bank 3; the bytes before it address model 00 01 28.
    EXPECT_EQ (lastReceived(), Bytes ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x28, 0x00, 0x77, 0x43, 0xF7 }));
    EXPECT_EQ (controller().currentBank, 3);
}

TEST_F (SampleBanksTest, ADropWritesTheSampleNumberLittleEndianAndFreesTheNextAction)
{
    struct Case
    {
        // Function type 1 has 16-byte slot records with the sample number at offset 6; type 0 has
        // 14-byte records with it at offset 4.
        int functionType, numberOffset;
    };
    for (auto c : { Case { 1, 6 }, Case { 0, 4 } })
    {
        SCOPED_TRACE (c.functionType);
        connectDrum (c.functionType);
        const int record = c.functionType == 1 ? 16 : 14;
        memory->banks[0] = memory->makeTable ({ 5, 6, 7 }, "B0");
        arrange();
        // A copy taken before the edit, so that the comparison also shows that no byte outside the
        // slot's number changed.
        const auto before = controller().bankData;

        controller().updateBankSampleNumber (2, 0x1234);
        EXPECT_TRUE (controller().awaitingStatus);
        run (100);
        ASSERT_EQ (memory->bankWrites.size(), 1u);
        const auto& write = memory->bankWrites[0];
        EXPECT_EQ (write[9], 0x40);
        auto expected = before;
        // For type 1, slot 2 starts at 2 * 16 = 32, so 0x34 goes to byte 38 and 0x12 to byte 39;
        // for type 0 they go to 32 and 33.
        expected.set (2 * record + c.numberOffset, 0x34);
        expected.set (2 * record + c.numberOffset + 1, 0x12);
        auto stored = SimulatedSampleMemory::unpack (write);
        // Unpacking yields whole groups of 7: a table of 528 bytes comes back as 532, one of 496
        // as 497.
        stored.resize (expected.size()); // the packing's padding
        EXPECT_EQ (stored, expected);
        // The status is in; the bank is read again and "+ Add" works again.
        EXPECT_FALSE (controller().awaitingStatus);
        EXPECT_EQ (memory->requests (0x40), 2);
        EXPECT_EQ (controller().bankSampleNumbers[2], 0x1234);

        // Slots run from 0 to 15, so 16 is out of range: nothing may be sent, and no wait for a
        // status may begin that would block the next action.
        controller().updateBankSampleNumber (16, 1);
        run (100);
        EXPECT_EQ (memory->bankWrites.size(), 1u);
        EXPECT_FALSE (controller().awaitingStatus);
    }
}

TEST_F (SampleBanksTest, AnExportSavesTheReplyAsItCameAndACancelEndsIt)
{
    memory->banks[4] = memory->makeTable ({ 9, 8 }, "MINE");
    arrange();
    controller().currentBank = 4;
    controller().exportOneBankData();
    rig.settle();
    ASSERT_TRUE (files.isOpen());
    EXPECT_EQ (files.requests.back().pattern, "*.syx");
    EXPECT_TRUE (files.requests.back().saving);
    const auto file = temp.file ("bank.syx");
    files.answer (file);
    juce::MemoryBlock saved;
    ASSERT_TRUE (file.loadFileAsData (saved));
    // The file is the whole message from F0 to F7 with its packed data, which is the form the
    // import reads.
    const auto reply = memory->reply (0x44, memory->banks[4]);
    EXPECT_EQ (Bytes ((const juce::uint8*) saved.getData(), (int) saved.getSize()), reply);
    EXPECT_EQ (lastAlert(), "Success: Save successfully!");
    EXPECT_FALSE (controller().bankExportRunning);

    // A cancelled save: the next bank reply reaches the table, and no dialog comes unasked.
    controller().exportOneBankData();
    rig.settle();
    // An empty File stands for a cancelled dialog. The export flag has to fall here too, or the
    // reply for bank 6 below would be taken for an export.
    files.answer (juce::File());
    EXPECT_FALSE (controller().bankExportRunning);
    const auto requestsBefore = files.requests.size();
    memory->banks[6] = memory->makeTable ({ 3 }, "SIX");
    controller().requestBankData (6);
    rig.settle();
    EXPECT_EQ (controller().currentBank, 6);
    EXPECT_EQ (controller().bankNames[6], "SIX");
    EXPECT_EQ (files.requests.size(), requestsBefore);
}

TEST_F (SampleBanksTest, AnImportGoesIntoTheBankShown)
{
    struct Case
    {
        std::deque<int> statuses;
        const char* alert;
    };
    const Case cases[] = {
        { { 0 }, "Success: Import successfully!" },
        { { 5 }, "Failure: Import failed: the device rejected the bank (status 5)." },
        { { SimulatedSampleMemory::silent }, "Failure: Import failed: the device did not respond. The bank may not have been written." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.alert);
        connectDrum();
        arrange();
        // The file says bank 3 while bank 7 is shown; the write must carry 0x47, so the selector
        // in the file does not choose the target.
        const auto file = bankFile ("from3.syx", memory->reply (0x43, memory->makeTable ({ 1 }, "THREE")));
        controller().currentBank = 7;
        // Set after arrange(), so the status is there for the import's own write.
        memory->statuses = c.statuses;
        controller().importOneBankData();
        ASSERT_TRUE (files.isOpen());
        files.answer (file);
        // Long enough for the silent case to reach its failure. The single write expected next
        // shows that an unanswered import is not sent again.
        run (3100);
        ASSERT_EQ (memory->bankWrites.size(), 1u);
        EXPECT_EQ (memory->bankWrites[0][9], 0x47);
        EXPECT_EQ (lastAlert(), c.alert);
        EXPECT_FALSE (controller().bankImportRunning);
        EXPECT_FALSE (controller().awaitingStatus);
        EXPECT_GE (memory->requests (0x47), 1); // the table is read again
    }
}

TEST_F (SampleBanksTest, DamagedBankFilesAreRefusedAndNothingIsSent)
{
    arrange();
    const auto good = memory->reply (0x43, memory->makeTable ({ 1 }, "X"));
    auto wrongModel = good;
    wrongModel.getReference (6) = 0x53;
    auto highByte = good;
    highByte.getReference (20) = 0x85;
    auto noEnd = good;
    noEnd.removeLast();
    auto notABank = good;
    // Byte 9 is the selector; 0x31 belongs to backup messages and lies outside the banks' 0x40 to
    // 0x4F.
    notABank.getReference (9) = 0x31;
    const std::pair<const char*, Bytes> cases[] = { { "empty", {} },
                                                    { "12 bytes", Bytes (good.begin(), 12) },
                                                    { "other model", wrongModel },
                                                    { "byte above 7F", highByte },
                                                    { "no F7", noEnd },
                                                    { "not a bank reply", notABank } };
    for (auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        // Cleared for each case, so that the alert found below cannot be left over from the case
        // before.
        dialogs.requests.clear();
        controller().importOneBankData();
        files.answer (bankFile ("bad.syx", bytes));
        run (100);
        EXPECT_EQ (lastAlert(), "Warning: File format error.");
        EXPECT_TRUE (memory->bankWrites.empty());
        EXPECT_FALSE (controller().awaitingStatus);
    }
}

TEST_F (SampleBanksTest, DemoModeRefusesTheLibrarianAndTheImport)
{
    ASSERT_TRUE (core->gotoDemoDeviceByName ("QDR"));
    rig.settle();
    dialogs.requests.clear();
    controller().setCurrentState (2);
    controller().importOneBankData();
    rig.settle();
    // One refusal for entering state 2 and one for the import, which must not get as far as its
    // file dialog.
    EXPECT_EQ (dialogs.requests.size(), 2u);
    EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
    EXPECT_FALSE (files.isOpen());
    EXPECT_EQ (memory->requests (0x30), 0);
}

TEST_F (SampleBanksTest, AnExportThatCannotBeWrittenSaysSo)
{
    arrange();
    controller().exportOneBankData();
    rig.settle();
    ASSERT_TRUE (files.isOpen());
    // A plain file stands where the path needs a folder, so writing fails whatever rights the user
    // running the test has.
    const auto plain = temp.write ("plain", juce::String ("not a folder"));
    files.answer (plain.getChildFile ("bank.syx"));
    EXPECT_TRUE (lastAlert().startsWith ("Failure: The file could not be written: ")) << lastAlert();
    EXPECT_FALSE (plain.getChildFile ("bank.syx").exists());
    EXPECT_FALSE (controller().bankExportRunning);
}
