/*
 * Runs whole-bank dumps and merges against a simulated instrument and checks the traffic, the
 * files, the dialogs and the controller's flags. A dump sends one 0x77 request per record slot and
 * writes the replies to a file; a merge checks such a file and sends its records as 0x78 messages,
 * going on as each is acknowledged. rig.settle() finishes the work that is due, and rig.advance()
 * moves the clock up to the time-outs. The logs of dialogs and received messages are shared state,
 * so tests clear them wherever a count must start at zero.
 */
#include "sequencer/PatternBankFile.h"
#include "sequencer/SequencerFixture.h"

namespace
{
// The types that the loops below run through, 0 to 12 without 2 and 9. Each needs a layout,
// because layoutOf dereferences what forType returns.
constexpr int bankTypes[] = { 0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12 };

// Types 0, 1 and 3 finish a dump without a dialog, so the tests expect an empty list of texts for
// them and one message for the others.
bool announcesDump (int type)
{
    return type != 0 && type != 1 && type != 3;
}

// Not the same set as for dumps: types 4, 5 and 8 announce a finished dump but not a finished
// merge.
bool announcesMerge (int type)
{
    return type == 6 || type == 7 || type == 10 || type == 11 || type == 12;
}

juce::MemoryBlock contentsOf (const juce::File& file)
{
    // The block is a new copy on each call, so a caller can damage the bytes without touching the
    // file.
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}
} // namespace

class SequencerBankTransferTest : public SequencerFixture
{
protected:
    const PatternBankLayout& layoutOf (int type) const { return *PatternBankLayout::forType (type); }

    /** Dumps the whole memory of the connected type into a file of the test's folder. */
    juce::File dump (SequencerController& sequencer, const juce::String& name = "bank.sqs")
    {
        const auto file = temp.file (name);
        sequencer.dumpBankToFile (sequencer.sequencerType, file);
        // The dump goes on request by request, so the file is complete only once the rig has
        // settled. A test that delays or drops replies calls dumpBankToFile itself and advances
        // the clock.
        rig.settle();
        return file;
    }

    /** Writes a bank file of the layout from records that the test gives. */
    juce::File bankFile (int type, const juce::String& deviceName, int records, const juce::String& name = "made.sqs")
    {
        const auto& layout = layoutOf (type);
        juce::MemoryOutputStream out;
        out << PatternBankFile::header (deviceName, "Unknown");
        // The records are read from the simulated memory at this moment, so a test has to fill
        // that memory first and may clear it only afterwards. The count must not exceed the number
        // of slots, since it indexes layout.slots.
        for (int i = 0; i < records; ++i)
        {
            Bytes payload;
            // Zeros take the place of the head that a reply carries in front of its data, so that
            // the payload has the form of a whole reply.
            payload.insertMultiple (0, 0, layout.replyHeadLength());
            payload.addArray (simulated->record (i));
            out << PatternBankFile::record (layout, layout.slots[(size_t) i], payload.begin(), payload.size());
        }
        const auto file = temp.file (name);
        file.replaceWithData (out.getData(), out.getDataSize());
        return file;
    }
};

TEST_F (SequencerBankTransferTest, DumpThenMergeRestoresEveryTypesMemoryByteForByte)
{
    for (int type : bankTypes)
    {
        SCOPED_TRACE (type);
        // The counts below are compared with the slots of this type alone, so they rely on the
        // message log being empty after connectType.
        auto& sequencer = connectType (type);
        const auto& layout = layoutOf (type);
        simulated->fillMemory (type);
        const auto original = simulated->getMemory();

        const auto file = dump (sequencer);
        EXPECT_EQ ((int) sent (0x77).size(), (int) layout.slots.size());
        // The file is the header followed by the bodies of the records and nothing else. The
        // header is built again here because it depends on the model's name.
        EXPECT_EQ (file.getSize(), (juce::int64) (PatternBankFile::header (modelName (type), "Unknown").getSize() + (size_t) layout.bodySize()));
        EXPECT_EQ (texts(), announcesDump (type) ? std::vector<juce::String> { "Dump completed!." } : std::vector<juce::String>());
        EXPECT_FALSE (sequencer.isDumping);
        EXPECT_FALSE (sequencer.isWaitingForData);
        EXPECT_EQ (core->busyProgress, 0.0);

        dialogs.requests.clear();
        // With the memory emptied, it can match the original again only through the merge. Without
        // this step the comparison would pass even if nothing were written.
        simulated->clearMemory();
        // Every step of a type-10 merge lets the device's acknowledgements through at once.
        core->gatherIncoming = type == 10;
        sequencer.mergeBankFromFile (type, file);
        rig.advance (1000);
        // One send per slot also shows that no record had to be repeated.
        EXPECT_EQ ((int) sent (0x78).size(), (int) layout.slots.size());
        EXPECT_TRUE (simulated->getMemory() == original) << "the merge did not restore the memory";
        EXPECT_EQ (texts(), announcesMerge (type) ? std::vector<juce::String> { "Merge completed!." } : std::vector<juce::String>());
        EXPECT_FALSE (sequencer.isMerging);
        // A timer still running here could send a record again after the merge has ended, when the
        // loop is already at the next type.
        EXPECT_FALSE (sequencer.isTimerRunning());
        EXPECT_EQ (core->busyProgress, 0.0);
        EXPECT_FALSE (core->gatherIncoming.load());
        dialogs.requests.clear();
    }
}

TEST_F (SequencerBankTransferTest, DumpTakesRepliesThatNameAnotherPattern)
{
    // A reply whose selectors name no record of the bank answers the one outstanding request,
    // once no second reply followed it.
    for (int type : bankTypes)
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectType (type);
        const auto& layout = layoutOf (type);
        simulated->fillMemory (type);
        const auto echoed = dump (sequencer, "echoed.sqs");
        dialogs.requests.clear();
        // The first dump of this type has logged one 0x77 per slot already; without the clear the
        // count below would come out doubled.
        instrument->received.clear();
        simulated->echoesSelectors = false;

        const auto file = temp.file ("bank.sqs");
        sequencer.dumpBankToFile (type, file);
        // Each reply is accepted only after strayReplyWaitMs has passed without a second one, so
        // the dump needs that wait once per slot. A bank of 32 records takes 32 waits.
        rig.advance ((double) layout.slots.size() * SequencerController::strayReplyWaitMs, 10);
        EXPECT_EQ ((int) sent (0x77).size(), (int) layout.slots.size());
        EXPECT_EQ (texts(), announcesDump (type) ? std::vector<juce::String> { "Dump completed!." } : std::vector<juce::String>());
        EXPECT_FALSE (sequencer.isDumping);
        EXPECT_FALSE (sequencer.isWaitingForData);

        PatternBankFile bank, echoedBank;
        ASSERT_TRUE (PatternBankFile::read (file, layout, bank).wasOk());
        ASSERT_TRUE (PatternBankFile::read (echoed, layout, echoedBank).wasOk());
        // A plain record is the whole reply, its pattern's header as the device sent it.
        const int from = layout.form == PatternBankLayout::RecordForm::plain ? 2 : 0;
        // Comparing slot by slot finds a reply that was stored under the wrong record. The two
        // bytes left out in a plain layout are those in which the two dumps may differ.
        for (int i = 0; i < (int) layout.slots.size(); ++i)
        {
            const int length = layout.slots[(size_t) i].length;
            ASSERT_TRUE (std::equal (bank.dataOf (i) + from, bank.dataOf (i) + length, echoedBank.dataOf (i) + from)) << i;
        }
        dialogs.requests.clear();
    }
}

TEST_F (SequencerBankTransferTest, DumpAndMergeThroughTheirDialogs)
{
    auto& sequencer = connectType (6);
    simulated->fillMemory (2);
    std::vector<int> dumpProgress, mergeProgress;
    sequencer.onDumpProgress = [&] (int p) { dumpProgress.push_back (p); };
    sequencer.onMergeProgress = [&] (int p) { mergeProgress.push_back (p); };

    sequencer.dumpSequencerData06();
    ASSERT_EQ (files.requests.size(), 1u);
    EXPECT_EQ (files.requests[0].title, "Choose a file to save...");
    EXPECT_EQ (files.requests[0].pattern, "*.sqs");
    EXPECT_TRUE (files.requests[0].saving);
    // An empty file stands for a cancelled dialog: the progress callback gets -1 and no request
    // goes out.
    files.answer ({});
    EXPECT_EQ (dumpProgress, std::vector<int> { -1 });
    EXPECT_TRUE (sent (0x77).empty());

    const auto folder = temp.file ("backups");
    folder.createDirectory();
    sequencer.dumpSequencerData06();
    files.answer (folder.getChildFile ("drums.sqs"));
    rig.settle();
    EXPECT_EQ (core->lastPath, folder.getFullPathName());
    // One entry from the cancelled dialog, one for each of the 80 records and the closing one make
    // 82.
    EXPECT_EQ (dumpProgress.size(), 1u + 80 + 1);
    EXPECT_EQ (dumpProgress.back(), 100);

    sequencer.mergeSequencerData06();
    EXPECT_EQ (files.requests.back().title, "Choose a file to open...");
    EXPECT_FALSE (files.requests.back().saving);
    files.answer (folder.getChildFile ("drums.sqs"));
    rig.settle();
    EXPECT_EQ (sent (0x78).size(), 80u);
    EXPECT_EQ (mergeProgress.back(), 100);
}

//==============================================================================
TEST_F (SequencerBankTransferTest, ADumpThatTimesOutLeavesTheOldBackupAndTellsHowFarItGot)
{
    auto& sequencer = connectType (0);
    simulated->fillMemory (1);
    const auto target = temp.write ("backup.sqs", "the backup of last week");
    // Ten replies pass and the next is dropped, so records 0 to 9 arrive while the eleventh
    // request stays unanswered. That is why 11 requests are counted but the message speaks of 10
    // records.
    instrument->inject (SimulatedInstrument::Fault::drop, 1, 10);

    sequencer.dumpBankToFile (0, target);
    rig.settle();
    EXPECT_EQ (sent (0x77).size(), 11u);
    EXPECT_TRUE (sequencer.isDumping);
    EXPECT_GT (core->busyProgress, 0.0);
    // The time-out is 5000 ms. At 4999 ms the dump must still be waiting, and the next millisecond
    // ends it.
    rig.advance (4999);
    EXPECT_TRUE (dialogs.requests.empty());
    rig.advance (1);
    EXPECT_EQ (texts(), std::vector<juce::String> {
                            "Dump failed after 10 of 64 records: the device stopped responding. The chosen file was not changed." });
    // Partial output must neither replace the old backup nor stay beside it, so the contents are
    // checked here and the number of files below.
    EXPECT_EQ (target.loadFileAsString(), "the backup of last week");
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left";
    EXPECT_FALSE (sequencer.isDumping);
    EXPECT_FALSE (sequencer.isWaitingForData);
    EXPECT_EQ (core->busyProgress, 0.0);

    // The reply that comes too late is nobody's: it fills no model.
    const auto before = sequencer.sequencerData00.notes;
    // Two leading bytes and the data of record 10, the one whose request timed out, form the reply
    // that the dump had been waiting for.
    Bytes late { 1, 2 };
    late.addArray (simulated->record (10));
    reply (late);
    EXPECT_EQ (sequencer.sequencerData00.notes, before);

    // The next dump starts from the beginning, with the dialog.
    sequencer.dumpSequencerData00();
    // The dialog shows that the failure has reset the busy state. While a dump runs, the same kind
    // of call opens none, as DumpRefusals checks.
    EXPECT_EQ (files.requests.size(), 1u);
}

TEST_F (SequencerBankTransferTest, DumpRefusals)
{
    auto& sequencer = connectType (11);
    simulated->fillMemory (1);

    // A file that cannot be created: nothing is asked of the device.
    const auto blocker = temp.write ("plain", "a file where a folder would have to be");
    sequencer.dumpBankToFile (11, blocker.getChildFile ("bank.sqs"));
    rig.settle();
    EXPECT_TRUE (sent (0x77).empty());
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Dump failed: the file ")) << dialogs.requests[0].text;
    EXPECT_FALSE (sequencer.isDumping);

    // A second press while a dump runs sends no second request.
    dialogs.requests.clear();
    // Three replies pass and the fourth comes 1000 ms late. The dump therefore stands still after
    // 4 requests while the second press is made.
    instrument->inject (SimulatedInstrument::FaultPlan (SimulatedInstrument::Fault::delay, 1, 3, 1000));
    sequencer.dumpBankToFile (11, temp.file ("bank.sqs"));
    rig.settle();
    sequencer.dumpSequencerData11();
    sequencer.dumpBankToFile (11, temp.file ("other.sqs"));
    rig.settle();
    EXPECT_TRUE (files.requests.empty());
    EXPECT_EQ (sent (0x77).size(), 4u);
    rig.advance (1000);
    // The first dump goes on where it waited: 4 requests before the delay and 28 after it make 32.
    // A second dump would have added requests of its own.
    EXPECT_EQ (sent (0x77).size(), 32u);
    EXPECT_EQ (texts(), std::vector<juce::String> { "Dump completed!." });
    EXPECT_FALSE (temp.file ("other.sqs").exists());

    // A reply of the wrong length ends the dump before the file is spoilt.
    dialogs.requests.clear();
    // With the third reply dropped, records 0 and 1 are in and record 2 is outstanding. The
    // four-byte reply below is taken as the answer to that request and refused for its length.
    instrument->inject (SimulatedInstrument::Fault::drop, 1, 2);
    sequencer.dumpBankToFile (11, temp.file ("short.sqs"));
    rig.settle();
    reply ({ 0, 2, 1, 1 });
    EXPECT_EQ (texts(), std::vector<juce::String> {
                            "Dump failed after 2 of 32 records: the device sent a damaged record. The chosen file was not changed." });
    EXPECT_FALSE (temp.file ("short.sqs").exists());
}

//==============================================================================
TEST_F (SequencerBankTransferTest, DamagedFilesAreRefusedBeforeAnythingIsSent)
{
    auto& sequencer = connectType (3);
    simulated->fillMemory (1);
    // The variants start from a valid bank and are changed in one spot each, so a message can be
    // tied to its damage.
    const auto good = dump (sequencer);
    const auto headerSize = PatternBankFile::header (modelName (3), "Unknown").getSize();
    dialogs.requests.clear();

    const auto variant = [&] (const juce::String& name, std::function<void (juce::MemoryBlock&)> change)
    {
        auto contents = contentsOf (good);
        change (contents);
        const auto file = temp.file (name);
        file.replaceWithData (contents.getData(), contents.getSize());
        return file;
    };
    struct Case
    {
        juce::File file;
        juce::String message;
    };
    // Records are 56 bytes long and follow the header. Record 3 is reported as bank 1, pattern 4,
    // and record 31 as bank 2, pattern 16, since a bank has 16 patterns and both numbers start at
    // 1. The short file keeps 10 * 56 + 5 bytes, which count as ten whole records; the 5 left over
    // are not a record.
    const Case cases[] = {
        { temp.file ("missing.sqs"), "Merge failed: The file " + temp.file ("missing.sqs").getFullPathName() + " does not exist. Nothing was sent." },
        { variant ("pattern.seq", [] (auto& c) { c[0] = 0x23; }), "Merge failed: The file pattern.seq is not a sequencer bank file. Nothing was sent." },
        { variant ("short.sqs", [&] (auto& c) { c.setSize (headerSize + 10 * 56 + 5); }),
          "Merge failed: The file short.sqs is incomplete: it holds 10 of the 32 records of a bank. Nothing was sent." },
        { variant ("head.sqs", [&] (auto& c) { c[headerSize + 3 * 56 + 7] = 9; }),
          "Merge failed: The file head.sqs is damaged: the record of bank 1, pattern 4 does not belong to this sequencer. Nothing was sent." },
        { variant ("high.sqs", [&] (auto& c) { c[headerSize + 31 * 56 + 20] = 0xF7; }),
          "Merge failed: The file high.sqs is damaged: the record of bank 2, pattern 16 holds bytes that cannot be sent. Nothing was sent." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        sequencer.mergeBankFromFile (3, c.file);
        rig.settle();
        // The whole file has to be checked before the first send. Otherwise damage in record 31
        // would be noticed only after the 31 records before it had overwritten the device's
        // memory.
        EXPECT_TRUE (sent (0x78).empty());
        EXPECT_FALSE (sequencer.isMerging);
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Error");
        EXPECT_EQ (dialogs.requests[0].text, c.message);
        dialogs.requests.clear();
    }

    // A bank of another sequencer type is refused too.
    sequencer.mergeBankFromFile (0, good);
    EXPECT_TRUE (sent (0x78).empty());
}

TEST_F (SequencerBankTransferTest, AnotherModelsFileIsMergedOnlyWhenTheUserAgrees)
{
    auto& sequencer = connectType (11);
    simulated->fillMemory (5);
    const auto original = simulated->getMemory();
    // Made before clearMemory, because bankFile takes its records from the simulated memory. The
    // device name in the header differs from the connected model, and that raises the question
    // below.
    const auto file = bankFile (11, "GLIMMO 4", 32);
    simulated->clearMemory();

    sequencer.mergeBankFromFile (11, file);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text,
               "The file made.sqs was made on a GLIMMO 4, not on this SEQ 11. Merge it into the SEQ 11 all the same?");
    EXPECT_EQ (dialogs.requests[0].buttons, (juce::StringArray { "Merge", "Cancel" }));
    // Buttons are numbered from 0, so 1 is Cancel, which must send nothing, and 0 further down is
    // Merge.
    dialogs.answer (1);
    rig.settle();
    EXPECT_TRUE (sent (0x78).empty());

    sequencer.mergeBankFromFile (11, file);
    dialogs.answer (0);
    rig.settle();
    EXPECT_TRUE (simulated->getMemory() == original);
    EXPECT_EQ (texts(), std::vector<juce::String> { "Merge completed!." });
}

//==============================================================================
TEST_F (SequencerBankTransferTest, RejectedRecordsAreSentAgain)
{
    auto& sequencer = connectType (6);
    simulated->fillMemory (3);
    const auto original = simulated->getMemory();
    const auto file = dump (sequencer);
    dialogs.requests.clear();

    // The acknowledgements of record 5 refuse it twice; the third send is taken.
    simulated->clearMemory();
    instrument->inject (SimulatedInstrument::Fault::nak, 2, 5);
    sequencer.mergeBankFromFile (6, file);
    rig.advance (1000);
    // 80 records and two repeats of record 5 make 82 sends.
    EXPECT_EQ (sent (0x78).size(), 82u);
    EXPECT_TRUE (simulated->getMemory() == original);
    EXPECT_EQ (texts(), std::vector<juce::String> { "Merge completed!." });

    // Refused three times, the record counts as not written and the merge goes on.
    dialogs.requests.clear();
    // The counts of the two merges must stay apart; with the first one still in the log the second
    // would read 164.
    instrument->received.clear();
    instrument->inject (SimulatedInstrument::Fault::nak, 3, 5);
    sequencer.mergeBankFromFile (6, file);
    rig.advance (1000);
    // Again 82, because record 5 is sent three times in both cases. The number of sends cannot
    // tell success at the third try from giving the record up, so the message has to.
    EXPECT_EQ (sent (0x78).size(), 82u);
    EXPECT_EQ (texts(), std::vector<juce::String> {
                            "Merge failed: 1 of 80 records were not written. The device rejected them or did not answer." });
}

TEST_F (SequencerBankTransferTest, EveryTypeTimesOutItsRecords)
{
    // Type 0 had no time-out of its own: a lost acknowledgement now costs one resend.
    auto& sequencer = connectType (0);
    simulated->fillMemory (4);
    const auto original = simulated->getMemory();
    const auto file = dump (sequencer);
    simulated->clearMemory();
    // Twenty sends are acknowledged and the answer to the 21st is lost. After 2000 ms that record
    // goes out again and the others follow, which makes 64 + 1 = 65 sends.
    instrument->inject (SimulatedInstrument::Fault::drop, 1, 20);
    sequencer.mergeBankFromFile (0, file);
    rig.settle();
    EXPECT_EQ (sent (0x78).size(), 21u);
    rig.advance (1999);
    EXPECT_EQ (sent (0x78).size(), 21u);
    rig.advance (1);
    EXPECT_EQ (sent (0x78).size(), 65u);
    EXPECT_TRUE (simulated->getMemory() == original);
    EXPECT_TRUE (dialogs.requests.empty());

    // A device that stops answering: record 0 three times, record 1 once, then the merge gives up.
    for (int type : { 0, 4, 7 })
    {
        SCOPED_TRACE (type);
        auto& silent = connectType (type);
        simulated->fillMemory (1);
        const auto bank = dump (silent);
        dialogs.requests.clear();
        simulated->acknowledgesWrites = false;
        silent.mergeBankFromFile (type, bank);
        // Each send waits 2000 ms for its answer. Record 0 goes out at 0, 2000 and 4000 ms and
        // record 1 at 6000 ms, so at 7999 ms there are four sends and the merge is still running;
        // at 8000 ms it ends.
        rig.advance (7999);
        EXPECT_EQ (sent (0x78).size(), 4u);
        EXPECT_TRUE (silent.isMerging);
        EXPECT_GT (core->busyProgress, 0.0);
        rig.advance (1);
        EXPECT_EQ (texts(), std::vector<juce::String> {
                                "Sequencer merge failed: the device stopped responding. The data may not have been fully written." });
        EXPECT_FALSE (silent.isMerging);
        EXPECT_EQ (core->busyProgress, 0.0);
        // This covers several waiting periods, so a timer left behind would show itself by a fifth
        // send.
        rig.advance (10000);
        EXPECT_EQ (sent (0x78).size(), 4u);
        EXPECT_FALSE (silent.isTimerRunning());
    }
}

TEST_F (SequencerBankTransferTest, AMergeRunsOneAtATimeAndStopsWithTheController)
{
    auto& sequencer = connectType (7);
    simulated->fillMemory (1);
    const auto file = dump (sequencer);
    instrument->received.clear();
    // Without acknowledgements the first merge stays at its first record, which keeps the
    // controller busy during the calls that follow.
    simulated->acknowledgesWrites = false;
    sequencer.mergeBankFromFile (7, file);
    sequencer.mergeSequencerData07();
    sequencer.mergeBankFromFile (7, file);
    sequencer.dumpBankToFile (7, temp.file ("during.sqs"));
    rig.settle();
    EXPECT_TRUE (files.requests.empty());
    EXPECT_EQ (sent (0x78).size(), 1u);
    EXPECT_TRUE (sent (0x77).empty());

    // The merge is cut off while it waits for an answer. Its resend would fall due after 2000 ms,
    // so a timer that outlived the reset would put a message in the log within the 10000 ms below.
    core->resetControllers();
    instrument->received.clear();
    rig.advance (10000);
    EXPECT_TRUE (instrument->received.empty());
}
