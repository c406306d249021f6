/*
 * Drives the sample controller's backup and restore against a simulated drum and compares the
 * bytes saved or sent. A test fills the simulated memory or builds reply messages, then calls
 * backUp() or restore(), which also move the manual clock so that replies and statuses can arrive.
 * backUp() returns the contents of the saved file and restore() takes such contents, so the last
 * test can feed one into the other. The outcome is read from the messages the memory took, the
 * last alert and the controller's flags, which have to be back at rest.
 */
#include "samples/SampleControllerFixture.h"

class SampleBackupTest : public SampleControllerFixture
{
protected:
    /** Runs a backup until its save dialog opens and saves it; the file's bytes. */
    Bytes backUp()
    {
        controller().startBackup();
        // The core hands the gathered replies on at its next port poll (every 1200 ms).
        for (int i = 0; i < 300 && ! files.isOpen(); ++i)
        {
            // Twelve steps of 100 ms make up one poll interval, so the callback is made by hand at
            // i = 11, 23 and so on; the 300 steps cap the wait at 30 s.
            run (100);
            if (i % 12 == 11)
                core->timerCallback();
        }
        EXPECT_TRUE (files.isOpen());
        const auto file = temp.file ("all.ars");
        // Has to be read before the answer, because saving creates the file and a first backup
        // would then seem to need the question too.
        const bool replacing = file.existsAsFile();
        files.answer (file);
        if (replacing)
        {
            EXPECT_TRUE (dialogs.press ("Replace")) << "no question before replacing all.ars";
        }
        juce::MemoryBlock saved;
        file.loadFileAsData (saved);
        return Bytes ((const juce::uint8*) saved.getData(), (int) saved.getSize());
    }

    void restore (const Bytes& bytes)
    {
        const auto file = temp.write ("restore.ars", juce::MemoryBlock (bytes.begin(), (size_t) bytes.size()));
        controller().restoreFromFile (file);
        // One second of clock is enough for a restore whose messages are answered; a test of
        // silence has to run the clock further itself.
        run (1000);
    }

    Bytes joined (const std::vector<Bytes>& messages)
    {
        Bytes all;
        for (auto& m : messages)
            all.addArray (m);
        return all;
    }
};

TEST_F (SampleBackupTest, ABackupGathersBothPartsIntoOneFile)
{
    memory->backupPart1 = { pattern (700, 1), pattern (300, 2) };
    memory->backupPart2 = { pattern (500, 3) };
    const auto saved = backUp();
    // Both parts are saved with selector 0x31, although the second is asked for with 0x32. The
    // file holds part 1 first, then part 2.
    const auto expected = joined ({ memory->reply (0x31, memory->backupPart1[0]), memory->reply (0x31, memory->backupPart1[1]),
                                    memory->reply (0x31, memory->backupPart2[0]) });
    EXPECT_EQ (saved, expected);
    EXPECT_EQ (memory->requests (0x31), 1);
    EXPECT_EQ (memory->requests (0x32), 1);
    EXPECT_EQ (lastAlert(), "Voxmaranth: Complete backup!");
    EXPECT_FALSE (controller().backupRunning);
    EXPECT_FALSE (core->gatherIncoming.load());
    EXPECT_EQ (core->busyProgress, 0.0);

    // A device that never sends the second part: the first is saved after the wait.
    connectDrum();
    memory->backupPart1 = { pattern (100, 4) };
    // all.ars is still there from the first backup, so this run also goes through the Replace
    // question.
    EXPECT_EQ (backUp(), memory->reply (0x31, memory->backupPart1[0]));
}

TEST_F (SampleBackupTest, ARestoreSendsEachMessageOnTheLastOnesStatus)
{
    const std::vector<Bytes> messages = { memory->reply (0x31, pattern (50, 1)), memory->reply (0x31, pattern (60, 2)),
                                          memory->reply (0x45, pattern (70, 3)) };
    for (int state : { 0, 2 })
    {
        SCOPED_TRACE (state);
        connectDrum();
        controller().setCurrentState (state);
        run (2500);
        // Entering state 2 has already asked for infos and banks, so the requests caused by the
        // restore are counted as a difference.
        const int banksBefore = memory->requests (0x40), infosBefore = memory->requests (0x30);
        restore (joined (messages));
        EXPECT_EQ (memory->taken, messages);
        EXPECT_EQ (lastAlert(), "Tips: Restore Complete!");
        EXPECT_FALSE (controller().restoreRunning);
        EXPECT_FALSE (controller().awaitingStatus);
        EXPECT_TRUE (controller().restoreData.isEmpty());
        EXPECT_EQ (core->busyProgress, 0.0);
        if (state == 2)
        {
            EXPECT_GE (memory->requests (0x40) - banksBefore, 3);
            EXPECT_EQ (memory->requests (0x30) - infosBefore, 1);
        }
    }
}

TEST_F (SampleBackupTest, ARefusedRestoreStopsAndLeavesNothingBehind)
{
    const std::vector<Bytes> messages = { memory->reply (0x31, pattern (50, 1)), memory->reply (0x31, pattern (60, 2)),
                                          memory->reply (0x31, pattern (70, 3)) };
    // The first message is accepted and the second refused with status 4, so the third must stay
    // unsent.
    memory->statuses = { 0, 4 };
    restore (joined (messages));
    EXPECT_EQ (memory->taken.size(), 2u);
    EXPECT_EQ (lastAlert(), "Failure: File error!");
    EXPECT_FALSE (controller().restoreRunning);
    EXPECT_TRUE (controller().restoreData.isEmpty());
    EXPECT_EQ (controller().restorePosition, 0);
    EXPECT_FALSE (controller().awaitingStatus);
    EXPECT_EQ (core->busyProgress, 0.0);

    // A later upload runs to its end and sends nothing of the old file.
    choose (wave ("kick.wav", pattern (3000)));
    controller().sendSampleData (0, 0);
    run (10000);
    // The upload's messages would count in taken, so restored is checked: it stays at the 2 of the
    // stopped restore, while the 3000 bytes go out as chunks of 2048 and 952.
    EXPECT_EQ (memory->restored.size(), 2u);
    EXPECT_EQ (memory->chunks.size(), 2u);
    EXPECT_EQ (lastAlert(), "Success: Sample Sent successfully!");

    // No status at all: the restore ends with a message instead of waiting for ever.
    connectDrum();
    memory->status = SimulatedSampleMemory::silent;
    restore (joined (messages));
    // Together with the second inside restore() this makes 12 s of silence. One message taken
    // shows that an unanswered restore message is not repeated, unlike an upload message.
    run (11000);
    EXPECT_EQ (memory->taken.size(), 1u);
    EXPECT_EQ (lastAlert(), "Failure: Restore failed: the device did not respond.");
    EXPECT_FALSE (controller().restoreRunning);
}

TEST_F (SampleBackupTest, DamagedRestoreFilesSendNothing)
{
    const auto good = joined ({ memory->reply (0x31, pattern (50, 1)), memory->reply (0x31, pattern (60, 2)) });
    auto noEnd = good;
    noEnd.removeLast();
    auto otherModel = good;
    // Byte 6 holds the model, 0x28 for the connected drum. The rest stays valid, so the model
    // alone has to get the file refused.
    otherModel.set (6, 0x68);
    auto highByte = good;
    // Index 30 lies behind the 12 header bytes, in the first message's packed data, where a byte
    // has to stay below 0x80.
    highByte.set (30, 0x90);
    auto leadingJunk = good;
    leadingJunk.insert (0, 0x12);
    const std::pair<const char*, Bytes> cases[] = { { "empty", {} },
                                                    { "last message without F7", noEnd },
                                                    { "other model", otherModel },
                                                    { "byte above 7F", highByte },
                                                    { "bytes before F0", leadingJunk } };
    for (auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        dialogs.requests.clear();
        restore (bytes);
        EXPECT_TRUE (memory->taken.empty());
        EXPECT_EQ (lastAlert(), "Warning: File format error.");
        EXPECT_FALSE (controller().restoreRunning);
        EXPECT_FALSE (controller().awaitingStatus);
    }
}

TEST_F (SampleBackupTest, WhatABackupSavedRestoresMessageForMessage)
{
    memory->backupPart1 = { pattern (900, 5), pattern (20, 6) };
    memory->backupPart2 = { pattern (333, 7) };
    memory->banks[2] = memory->makeTable ({ 4, 5 }, "TWO");
    const auto saved = backUp();
    // Without this stop an empty backup would pass the comparison below, as nothing restored joins
    // to nothing saved.
    ASSERT_FALSE (saved.isEmpty());
    restore (saved);
    EXPECT_EQ (joined (memory->restored), saved);
    EXPECT_EQ (lastAlert(), "Tips: Restore Complete!");
}
