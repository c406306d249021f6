#include "settings/Kem27Fixture.h"

#include "app/FunctionPage.h"

using Handler = CoreController::SysexHandler;

class Kem27ReplyRoutingTest : public Kem27Fixture
{
protected:
    std::vector<Handler> dispatch (const juce::MidiMessage& message)
    {
        std::vector<Handler> called;
        core->onSysexHandlerCalled = [&called] (Handler h) { called.push_back (h); };
        core->handleSysexMessage (message);
        core->onSysexHandlerCalled = nullptr;
        return called;
    }
};

TEST_F (Kem27ReplyRoutingTest, RepliesAndRefusalsGoToTheFirstReaderThatWaits)
{
    connectKem27 (3, 3);
    const juce::uint8 nakBytes[] = { 0xF0, 0x7E, 0x00, 0x7E, 0x00, 0xF7 };
    const juce::MidiMessage nak (nakBytes, (int) sizeof (nakBytes));
    const auto reply = parameters->replyFor ({ 1, 2 });

    enum Wait
    {
        swap = 1,
        patchAndBank = 2,
        patchBusy = 4,
        patchBatch = 8,
        globalBatch = 16
    };
    struct Case
    {
        const char* what;
        int waiting;
        bool refusal;
        std::vector<Handler> expected;
    };
    const Case cases[] = {
        { "reply: the patch-and-bank query first", patchAndBank | patchBusy | patchBatch | globalBatch, false,
          { Handler::kem27PatchAndBank } },
        { "reply: then the patch read, batch or not", patchBusy | globalBatch, false, { Handler::kem27PatchParameter } },
        { "reply: then the global batch", globalBatch, false, { Handler::kem27GlobalParameter } },
        { "reply: nobody reads", 0, false, {} },
        { "refusal: a swap batch first", swap | globalBatch | patchBusy | patchBatch, true, { Handler::swapNakKem27 } },
        { "refusal: then the global batch", globalBatch | patchBusy | patchBatch, true, { Handler::kem27GlobalNack } },
        { "refusal: then the patch batch", patchAndBank | patchBusy | patchBatch, true, { Handler::kem27PatchNack } },
        { "refusal: a patch read without a batch", patchBusy, true, {} },
        { "refusal: the patch-and-bank query takes none", patchAndBank, true, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        general->cancelKem27GlobalParameterRead();
        patch->cancelKem27ParameterRead();
        general->awaitingKem27SwapReply = (c.waiting & swap) != 0;
        patch->awaitingPatchAndBank = (c.waiting & patchAndBank) != 0;
        patch->busy = (c.waiting & patchBusy) != 0;
        if (c.waiting & patchBatch)
            patch->batchIds = { firstPatchId };
        general->busy = (c.waiting & globalBatch) != 0;
        if (c.waiting & globalBatch)
            general->batchIds = { firstGlobalId };

        EXPECT_EQ (dispatch (c.refusal ? nak : reply), c.expected);
        rig.settle();
    }
}

TEST_F (Kem27ReplyRoutingTest, TheGlobalReadWaitsForThePatchAndBankAnswer)
{
    connectKem27 (10, 3);
    fillInstrument();
    parameters->setCurrentPatch (9, 1);

    // The global read asked for while the patch read runs starts after its patch-and-bank
    // query, whose answer is not taken for global values.
    patch->readPatchParameters (true);
    general->startKem27GlobalParameterRead();
    rig.advance (500, 10.0);

    EXPECT_EQ (readSizes(), (std::vector<size_t> { 3, 2, 10 }));
    EXPECT_EQ (patch->currentPatch, 9);
    EXPECT_EQ (patch->currentBank, 1);
    EXPECT_EQ (valueOf (general->values, 0), firstGlobalId * 3);
    EXPECT_EQ (valueOf (general->values, 3), 9);
    EXPECT_EQ (valueOf (general->values, 4), 1);
    EXPECT_EQ (valueOf (patch->parameters, 2), firstPatchId + 2 + 7);
    EXPECT_FALSE (general->busy);
    EXPECT_FALSE (patch->busy);
}

TEST_F (Kem27ReplyRoutingTest, APageSwitchEndsBothReads)
{
    connectKem27 (130, 130);
    parameters->silentReads = 1000;
    patch->readPatchParameters (true);
    rig.settle();
    patch->cancelKem27ParameterRead();
    general->startKem27GlobalParameterRead();
    rig.settle();
    ASSERT_TRUE (general->kem27BatchInFlight());
    patch->busy = true;
    patch->batchIds = { firstPatchId };

    // What hiding every page does.
    for (auto& row : FunctionPage::all())
        if (row.hide != nullptr)
            row.hide (*core);

    EXPECT_FALSE (general->busy);
    EXPECT_FALSE (patch->busy);
    EXPECT_FALSE (patch->isTimerRunning());
    const juce::uint8 nakBytes[] = { 0xF0, 0x7E, 0x00, 0x7E, 0x00, 0xF7 };
    EXPECT_TRUE (dispatch (juce::MidiMessage (nakBytes, (int) sizeof (nakBytes))).empty());
    EXPECT_TRUE (dispatch (parameters->replyFor ({ 1 })).empty());
}
