/*
 * Drives the KEM27 patch parameter read against a simulated instrument and checks the requests
 * sent, the values stored and how a read ends. A read asks for ids in batches of at most 64, one
 * after the other, and closes with a query for the current patch and bank. The save depends on
 * that last answer, which is why the save tests read first. The instrument is steered through
 * switches on parameters (refusals, silence, short replies), and time moves through rig, so waits
 * and time-outs fall on chosen milliseconds.
 */
#include "settings/Kem27Fixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
Bytes bytesOf (const juce::MidiMessage& message)
{
    return Bytes (message.getRawData(), message.getRawDataSize());
}
} // namespace

class PatchSettingsControllerTest : public Kem27Fixture
{
protected:
    // The read is forced so that the 1000 ms limit between reads cannot swallow it; settle() then
    // lets the remaining batches and replies run.
    void readNow()
    {
        patch->readPatchParameters (true);
        rig.settle();
    }
};

TEST_F (PatchSettingsControllerTest, ReadsTheTableInBatchesThenAsksForThePatchAndBank)
{
    connectKem27 (10, 130);
    fillInstrument();
    parameters->setCurrentPatch (5, 2);

    readNow();

    // 130 ids split into 64 + 64 + 2. The last 2 is the patch-and-bank query, not a fourth batch.
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64, 64, 2, 2 }));
    EXPECT_EQ (parameters->reads.back(), (std::vector<int> { firstGlobalId + 3, firstGlobalId + 4 }));
    for (int i = 0; i < 130; ++i)
        ASSERT_EQ (valueOf (patch->parameters, i), firstPatchId + i + 7) << i;
    EXPECT_EQ (patch->currentPatch, 5);
    EXPECT_EQ (patch->currentBank, 2);
    EXPECT_FALSE (patch->busy);
    EXPECT_FALSE (patch->awaitingPatchAndBank);
    EXPECT_FALSE (patch->isTimerRunning());
}

TEST_F (PatchSettingsControllerTest, ThePatchAndBankIdsFallBackTo67And68)
{
    connectKem27 (0, 1);
    readNow();
    EXPECT_EQ (parameters->reads.back(), (std::vector<int> { 67, 68 }));
}

TEST_F (PatchSettingsControllerTest, ARefusedSecondBatchIsReadOneParameterAtATime)
{
    connectKem27 (0, 130);
    fillInstrument();

    // The instrument takes each request as it is sent: the first batch is already answered
    // when the refusals are armed for the second one and for its first parameter alone.
    patch->readPatchParameters (true);
    // The refused batch holds 64 ids and 2 more have not been asked for yet; all of them then go
    // out singly, which makes 130 - 64 = 66.
    parameters->multiIdRefusals = 1;
    parameters->singleIdRefusals = 1;
    rig.settle();

    const auto sizes = readSizes();
    ASSERT_EQ (sizes.size(), 2u + 66u + 1u) << "two batches, 66 single requests, the patch-and-bank query";
    EXPECT_EQ (sizes[0], 64u);
    EXPECT_EQ (sizes[1], 64u);
    EXPECT_EQ (std::count (sizes.begin() + 2, sizes.end() - 1, 1u), 66);
    EXPECT_EQ (valueOf (patch->parameters, 63), firstPatchId + 63 + 7);
    EXPECT_EQ (valueOf (patch->parameters, 64), 1) << "refused alone, it keeps its value";
    EXPECT_EQ (valueOf (patch->parameters, 65), firstPatchId + 65 + 7);
    EXPECT_EQ (valueOf (patch->parameters, 129), firstPatchId + 129 + 7);
    EXPECT_FALSE (patch->singleMode);
}

TEST_F (PatchSettingsControllerTest, AShortReplySetsTheFirstParametersOfItsBatch)
{
    connectKem27 (0, 130);
    fillInstrument();
    parameters->nextReplyValueLimit = 10;
    readNow();
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64, 64, 2, 2 }));
    // The reply carries 10 values for 64 ids: parameters 0 to 9 take them, 10 to 63 keep their 1
    // and are not asked for again. The next batch still starts at 64, so no value slips to a wrong
    // parameter.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (valueOf (patch->parameters, i), i < 10 ? firstPatchId + i + 7 : 1) << i;
    EXPECT_EQ (valueOf (patch->parameters, 64), firstPatchId + 64 + 7);
}

TEST_F (PatchSettingsControllerTest, EntriesWithoutAPlaceInTheBlockAreNeverRead)
{
    // The first extra row has an empty second column, the other an empty third one. Both stay in
    // parameters, hence 4 entries, but neither id is requested.
    connectKem27 (0, 2, false, "900,,1,X,Main,None,x,int,0,9,4\n901,5,,Y,Main,None,y,int,0,9,4\n");
    fillInstrument();
    readNow();
    ASSERT_EQ (patch->parameters.size(), 4);
    EXPECT_EQ (parameters->reads.front(), (std::vector<int> { firstPatchId, firstPatchId + 1 }));
}

TEST_F (PatchSettingsControllerTest, OnlyAForcedReadComesWithin1000Ms)
{
    connectKem27 (0, 1);
    rig.advance (2000, 50.0);
    struct Step
    {
        double advanceMs;
        bool force;
        bool sent;
    };
    // Time adds up over the steps. At exactly 1000 ms an unforced read is refused, while a forced
    // one at the same moment is sent and restarts the wait. The next unforced one is refused at
    // 1000 ms and sent at 1001 ms, so a refused call does not restart the wait.
    const Step steps[] = {
        { 0, false, true }, { 1000, false, false }, { 0, true, true }, { 1000, false, false }, { 1, false, true },
    };
    for (auto& step : steps)
    {
        SCOPED_TRACE (step.advanceMs);
        rig.advance (step.advanceMs, 1.0);
        parameters->reads.clear();
        patch->readPatchParameters (step.force);
        rig.settle();
        EXPECT_EQ (! parameters->reads.empty(), step.sent);
    }
}

TEST_F (PatchSettingsControllerTest, ThreeUnansweredResendsGiveOneWarning)
{
    connectKem27 (0, 130);
    parameters->silentReads = 1000;
    readNow();
    // Four equal requests are the first send and its three re-sends. The fifth time-out shows that
    // nothing follows: no request, no second dialog, no patch-and-bank query.
    for (int tick = 0; tick < 5; ++tick)
        rig.advance (PatchSettingsController::replyTimeoutMs, 50.0);

    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64, 64, 64, 64 }));
    EXPECT_EQ (dialogTitles(), juce::StringArray { "Some Patch Parameters Were Not Read" });
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("The device didn't respond in time while reading patch parameters"));
    EXPECT_FALSE (patch->busy);
    EXPECT_FALSE (patch->isTimerRunning());
}

TEST_F (PatchSettingsControllerTest, AStartWaitsWhileADumpTaskIsQueued)
{
    connectKem27 (0, 3);
    holdDumpQueue();
    patch->readPatchParameters (true);
    const auto scheduled = rig.clock.pendingCount();
    patch->startKem27PatchParameterRead();
    EXPECT_EQ (rig.clock.pendingCount(), scheduled) << "a second start schedules nothing more";

    // The retry is due 500 ms after the start. Emptying the queue at 450 ms does not bring it
    // forward: nothing is sent by 490 ms, and the read begins at 500 ms.
    rig.advance (450, 10.0);
    EXPECT_TRUE (parameters->reads.empty());
    core->dumpFileQueue.clear();
    rig.advance (40, 10.0);
    EXPECT_TRUE (parameters->reads.empty());
    rig.advance (10, 10.0);
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 3, 2 }));
}

TEST_F (PatchSettingsControllerTest, SaveStoresTheReportedPatchIntoItsSlot)
{
    connectKem27 (10, 1);
    struct Case
    {
        int patch, bank;
        Bytes value; // the three 7-bit groups
    };
    // The first group is the patch, the second the bank plus 4: patch 5 in bank 2 gives 05 06,
    // patch 127 in bank 3 gives 7F 07. A patch above 127 or a bank above 3 is not stored, which
    // the empty value stands for.
    const Case cases[] = {
        { 5, 2, { 0x05, 0x06, 0x00 } },
        { 127, 3, { 0x7F, 0x07, 0x00 } },
        { 0, 0, { 0x00, 0x04, 0x00 } },
        { 128, 0, {} },
        { 0, 4, {} },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.patch) + "/" + juce::String (c.bank));
        parameters->setCurrentPatch (c.patch, c.bank);
        // The save uses the patch and bank last reported by the instrument, so each case has to be
        // read back before it is saved.
        readNow();
        synth->received.clear();

        patch->saveCurrentPatchKEM27();
        rig.settle();
        if (c.value.isEmpty())
        {
            EXPECT_TRUE (synth->received.empty());
            continue;
        }
        ASSERT_EQ (synth->received.size(), 1u);
        Bytes expected { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x50, 0x0A, 0x00, 0x08, 0x00 };
        expected.addArray (c.value);
        expected.addArray ({ 0x00, 0xF7 });
        EXPECT_EQ (bytesOf (synth->received[0]), expected);
    }
}

TEST_F (PatchSettingsControllerTest, SaveBeforeAnyPatchAndBankAnswerSendsNothing)
{
    connectKem27 (0, 1);
    parameters->silentReads = 1000;
    readNow();
    rig.advance (PatchSettingsController::patchAndBankTimeoutMs, 50.0);
    synth->received.clear();
    dialogs.requests.clear();
    patch->saveCurrentPatchKEM27();
    rig.settle();
    EXPECT_TRUE (synth->received.empty());
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Patch Not Saved");
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::WarningIcon);
}

TEST_F (PatchSettingsControllerTest, ThePatchAndBankQueryTimesOutOnlyForItsOwnQuery)
{
    connectKem27 (0, 0);
    parameters->silentReads = 1000;
    patch->requestCurrentPatchAndBankKEM27();
    rig.advance (2000, 50.0);
    // A time-out has to be matched to its own query, or the one started at 0 ms would close this
    // one. At the two checks below, this query is 1500 ms and 3000 ms old.
    patch->requestCurrentPatchAndBankKEM27();
    rig.advance (1500, 50.0);
    EXPECT_TRUE (patch->awaitingPatchAndBank) << "the first query's time-out leaves the second open";
    rig.advance (1500, 50.0);
    EXPECT_FALSE (patch->awaitingPatchAndBank);
}

TEST_F (PatchSettingsControllerTest, EachModelIsAskedInItsOwnWay)
{
    struct Case
    {
        const char* name;
        int protocol;
        const char* m2;
        Bytes expected;
    };
    // The frames differ after the model byte: protocol 5 sends 00 77, a byte that depends on the
    // model and 03; protocol 3 sends 00 75; protocol 2 sends 75 without the 00.
    const Case cases[] = {
        { "YF-35", 5, "41", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x77, 0x74, 0x03, 0xF7 } },
        { "KEM 350", 5, "40", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x77, 0x7E, 0x03, 0xF7 } },
        { "Alpha", 3, "20", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x20, 0x00, 0x75, 0xF7 } },
        { "Beta", 2, "21", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x21, 0x75, 0xF7 } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeModel ("m", juce::String (R"({"devices":[{"devicename":")") + c.name + R"(","protocol":)"
                             + juce::String (c.protocol) + R"(,"modelid":["00","01",")" + c.m2
                             + R"("]}],"functions":[{"name":"PatchSettings","type":0}]})");
        load();
        SimulatedInstrument instrument (rig.ports, core->getDeviceByName (c.name));
        ASSERT_TRUE (connect());
        instrument.received.clear();
        core->patchSettingsController->readPatchParameters (true);
        rig.settle();
        ASSERT_EQ (instrument.received.size(), 1u);
        EXPECT_EQ (bytesOf (instrument.received[0]), c.expected);
        // The instrument is local to this pass, so the devices are disconnected before it is
        // destroyed and the next model is loaded.
        core->disconnectMidiDevices();
    }
}

TEST_F (PatchSettingsControllerTest, NothingIsReadInDemoMode)
{
    writeKem27 (3, 3);
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Kem 27"));
    auto& controller = *core->patchSettingsController;
    controller.readPatchParameters (true);
    rig.settle();
    EXPECT_FALSE (controller.busy);
    EXPECT_EQ (controller.parameters.size(), 3);
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (PatchSettingsControllerTest, ARetryDueAfterTheReadStartedSendsNoSecondBatch)
{
    connectKem27 (0, 130);
    parameters->silentReads = 1000;
    holdDumpQueue();
    patch->readPatchParameters (true);
    core->dumpFileQueue.clear();
    readNow();

    rig.advance (500, 10.0);
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64 }));
    // pendingIds holds the ids not yet asked for: 130 less the 64 in flight. A retry that started
    // over would show as a second batch of 64.
    EXPECT_EQ (patch->pendingIds.size(), 66);
}
