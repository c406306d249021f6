#include "settings/Kem27Fixture.h"

#include "devices/ToolPacking.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
Bytes bytesOf (const juce::MidiMessage& message)
{
    return Bytes (message.getRawData(), message.getRawDataSize());
}

Bytes parameterMessage (std::initializer_list<juce::uint8> payload)
{
    Bytes bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x50 };
    bytes.addArray (payload);
    bytes.add (0xF7);
    return bytes;
}
} // namespace

class Kem27GlobalReadTest : public Kem27Fixture
{
protected:
    void read()
    {
        general->cancelKem27GlobalParameterRead();
        general->startKem27GlobalParameterRead();
        rig.settle();
    }

    /** One timer tick after the reply time-out has passed. */
    void expire()
    {
        rig.advance (GeneralController::kem27ReplyTimeoutMs, 50.0);
        general->timerCallback();
        rig.settle();
    }
};

TEST_F (Kem27GlobalReadTest, ReadsEveryParameterInBatchesOf64ThenTheAtrophyNames)
{
    connectKem27 (130, 0);
    fillInstrument();
    parameters->setAtrophyNames ({ "Soft wear  ", "Hard" });

    read();

    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64, 64, 2 }));
    for (int i = 0; i < 130; ++i)
        ASSERT_EQ (valueOf (general->values, i), (firstGlobalId + i) * 3) << i;
    EXPECT_FALSE (general->busy);
    EXPECT_FALSE (general->kem27BatchInFlight());

    // The third request carries two ids: 228 and 229.
    const auto third = bytesOf (synth->received[2]);
    EXPECT_EQ (third, parameterMessage ({ 0x1F, 0x00, 0x64, 0x01, 0x00, 0x65, 0x01, 0x00 }));
    // Id 200 (the 101st) is sent as 48 01 00.
    const auto second = bytesOf (synth->received[1]);
    EXPECT_EQ (Bytes (second.begin() + 11 + 3 * (200 - firstGlobalId - 64), 3), (Bytes { 0x48, 0x01, 0x00 }));

    EXPECT_EQ (files->readRequestsReceived, 1);
    EXPECT_EQ (general->atrophyNames, (juce::StringArray { "Soft wear", "Hard" }));
    EXPECT_EQ (general->getAtrophyNameByIndex (1), "Hard");
    EXPECT_EQ (general->getAtrophyNameByIndex (2), juce::String());
    EXPECT_EQ (general->getAtrophyNameByIndex (-1), juce::String());
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (Kem27GlobalReadTest, ARefusedBatchTurnsTheRestOfTheReadIntoSingleRequests)
{
    connectKem27 (130, 0);
    fillInstrument();
    parameters->multiIdRefusals = 1;
    parameters->singleIdRefusals = 1; // the first single request, id 100, is refused too

    read();

    const auto sizes = readSizes();
    ASSERT_EQ (sizes.size(), 131u);
    EXPECT_EQ (sizes[0], 64u);
    EXPECT_TRUE (std::all_of (sizes.begin() + 1, sizes.end(), [] (size_t n) { return n == 1; }));
    EXPECT_EQ (valueOf (general->values, 0), 1) << "refused alone, it keeps its value";
    for (int i = 1; i < 130; ++i)
        ASSERT_EQ (valueOf (general->values, i), (firstGlobalId + i) * 3) << i;
    EXPECT_FALSE (general->busy);

    // The next read batches again.
    parameters->reads.clear();
    read();
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64, 64, 2 }));
}

TEST_F (Kem27GlobalReadTest, AShortReplyAppliesWhatItHoldsAndTheReadGoesOn)
{
    connectKem27 (130, 0);
    fillInstrument();

    struct Case
    {
        int valuesInReply;
        int applied;
    };
    for (auto c : { Case { 0, 0 }, Case { 10, 10 } })
    {
        SCOPED_TRACE (c.valuesInReply);
        for (auto& entry : general->values)
            entry.getDynamicObject()->setProperty ("value", 1);
        parameters->reads.clear();
        parameters->nextReplyValueLimit = c.valuesInReply;

        read();
        EXPECT_EQ (readSizes(), (std::vector<size_t> { 64, 64, 2 }));
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (valueOf (general->values, i), i < c.applied ? (firstGlobalId + i) * 3 : 1) << i;
        EXPECT_EQ (valueOf (general->values, 64), (firstGlobalId + 64) * 3);
    }
}

TEST_F (Kem27GlobalReadTest, ThreeUnansweredResendsGiveOneWarningAndNoAtrophyNames)
{
    connectKem27 (130, 0);
    parameters->silentReads = 1000;
    read();
    ASSERT_EQ (parameters->reads.size(), 1u);

    // Ticks before the time-out send nothing.
    rig.advance (GeneralController::kem27ReplyTimeoutMs - 10, 50.0);
    general->timerCallback();
    rig.settle();
    EXPECT_EQ (parameters->reads.size(), 1u);

    for (int resend = 1; resend <= 3; ++resend)
    {
        rig.advance (10, 10.0);
        general->timerCallback();
        rig.settle();
        ASSERT_EQ (parameters->reads.size(), (size_t) (1 + resend));
        EXPECT_EQ (parameters->reads.back(), parameters->reads.front());
        EXPECT_TRUE (dialogs.requests.empty());
        rig.advance (GeneralController::kem27ReplyTimeoutMs - 10, 50.0);
    }
    expire();
    expire();

    EXPECT_EQ (parameters->reads.size(), 4u);
    EXPECT_EQ (dialogTitles(), juce::StringArray { "Some Parameters Were Not Read" });
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("The device didn't respond in time while reading global parameters"));
    EXPECT_FALSE (general->busy);
    EXPECT_EQ (files->readRequestsReceived, 0);
}

TEST_F (Kem27GlobalReadTest, ALateStartWaitsIn100MsStepsForEachOtherExchange)
{
    struct Case
    {
        const char* what;
        std::function<void (bool)> block;
    };
    const Case cases[] = {
        { "a queued dump-file task", [this] (bool on)
          {
              if (on)
                  holdDumpQueue();
              else
                  core->dumpFileQueue.clear();
          } },
        { "a librarian operation", [this] (bool on) { core->librarianController->busy = on; } },
        { "the patch read", [this] (bool on) { patch->busy = on; } },
        { "the patch-and-bank query", [this] (bool on) { patch->awaitingPatchAndBank = on; } },
    };

    connectKem27 (3, 0);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        parameters->reads.clear();
        c.block (true);
        general->startKem27GlobalParameterRead();
        const auto scheduled = rig.clock.pendingCount();
        general->startKem27GlobalParameterRead(); // one retry at a time
        EXPECT_EQ (rig.clock.pendingCount(), scheduled);
        EXPECT_TRUE (general->startDeferred);

        rig.advance (1050, 10.0);
        EXPECT_TRUE (parameters->reads.empty());
        EXPECT_FALSE (general->busy);

        c.block (false);
        rig.advance (40, 10.0);
        EXPECT_TRUE (parameters->reads.empty()) << "the next retry is due at 1100 ms";
        rig.advance (10, 10.0);
        EXPECT_EQ (readSizes(), (std::vector<size_t> { 3 }));
        EXPECT_FALSE (general->startDeferred);
        rig.settle();
        EXPECT_FALSE (general->busy);
        core->dumpFileQueue.clear(); // the atrophy-name read
    }
}

TEST_F (Kem27GlobalReadTest, RepliesLandOnTheirOwnEntriesWhenSomeEntriesHaveNoId)
{
    connectKem27 (0, 0);
    fillInstrument();
    auto entry = [] (const juce::var& id)
    {
        auto* o = new juce::DynamicObject();
        if (! id.isVoid())
            o->setProperty ("parameterId", id);
        o->setProperty ("byteIdx", 0);
        o->setProperty ("numBytes", 1);
        o->setProperty ("value", 1);
        return juce::var (o);
    };
    general->values = { entry (firstGlobalId), entry ({}), entry (""), entry (firstGlobalId + 1), 7 };

    read();
    EXPECT_EQ (parameters->reads, (std::vector<std::vector<int>> { { firstGlobalId, firstGlobalId + 1 } }));
    EXPECT_EQ (valueOf (general->values, 0), firstGlobalId * 3);
    EXPECT_EQ (valueOf (general->values, 1), 1);
    EXPECT_EQ (valueOf (general->values, 2), 1);
    EXPECT_EQ (valueOf (general->values, 3), (firstGlobalId + 1) * 3);
    EXPECT_EQ ((int) general->values[4], 7);
}

TEST_F (Kem27GlobalReadTest, ATableWithoutParametersEndsTheReadAtOnce)
{
    connectKem27 (0, 0);
    read();
    EXPECT_TRUE (parameters->reads.empty());
    EXPECT_FALSE (general->busy);
    EXPECT_FALSE (general->kem27BatchInFlight());
}

TEST_F (Kem27GlobalReadTest, TheAtrophyNamesKeepTheKeepAliveGoing)
{
    for (bool keepAlive : { false, true })
    {
        SCOPED_TRACE (keepAlive);
        connectKem27 (2, 0, keepAlive);
        parameters->setAtrophyNames ({ "Alpha", "Beta" });
        read();
        EXPECT_EQ (general->atrophyNames.size(), 2);
        EXPECT_EQ (general->isTimerRunning(), keepAlive);
        if (keepAlive)
        {
            EXPECT_EQ (general->getTimerInterval(), 3000);
        }
        core->disconnectMidiDevices();
    }
}

TEST_F (Kem27GlobalReadTest, AtrophyNamesStartAtEachCapital)
{
    connectKem27 (0, 0);
    const char text[] = "Soft wear  Hard\x01ish\x7F  Worn OutX\0\0";
    GeneralController::Bytes bytes (reinterpret_cast<const juce::uint8*> (text), (int) sizeof (text));
    general->onReceiveAtrophyNamesKEM27 (bytes);
    EXPECT_EQ (general->atrophyNames, (juce::StringArray { "Soft wear", "Hardish", "Worn", "Out", "X" }));

    general->onReceiveAtrophyNamesKEM27 ({});
    EXPECT_TRUE (general->atrophyNames.isEmpty());
}

TEST_F (Kem27GlobalReadTest, AWriteSendsTheIdAndTheValueIn7BitGroups)
{
    connectKem27 (0, 0);
    GeneralController::setKem27Parameter (8, 517);
    GeneralController::setKem27Parameter (300, (1 << 21) - 1);
    rig.settle();
    ASSERT_EQ (synth->received.size(), 2u);
    EXPECT_EQ (bytesOf (synth->received[0]), parameterMessage ({ 0x0A, 0x00, 0x08, 0x00, 0x05, 0x04, 0x00, 0x00 }));
    EXPECT_EQ (bytesOf (synth->received[1]), parameterMessage ({ 0x0A, 0x00, 0x2C, 0x02, 0x7F, 0x7F, 0x7F, 0x00 }));
    EXPECT_EQ (parameters->values[8], 517);
}

TEST_F (Kem27GlobalReadTest, ARetryDueAfterTheReadStartedSendsNoSecondBatch)
{
    connectKem27 (130, 0);
    parameters->silentReads = 1000;
    holdDumpQueue();
    general->startKem27GlobalParameterRead();
    core->dumpFileQueue.clear();
    read(); // the page is opened again before the retry is due

    rig.advance (500, 10.0);
    EXPECT_EQ (readSizes(), (std::vector<size_t> { 64 }));
    EXPECT_EQ (general->batchStart, 0);
}
