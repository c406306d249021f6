#include "sequencer/SequencerController.h"

#include "support/SimulatedCoreFixture.h"

namespace
{
Zandorvik::Function sequencerFunction (int type, juce::var numOfKey = {})
{
    Zandorvik::Function function;
    function.name = "Sequencer";
    function.type = type;
    if (! numOfKey.isVoid())
        function.properties.set ("numofkey", numOfKey);
    return function;
}
} // namespace

TEST (SequencerControllerSetup, LimitsAndKeysFollowTheType)
{
    struct Case
    {
        int type;
        juce::var numOfKey;
        int keys, keyOffset, banks, patterns;
    };
    const Case cases[] = {
        { 0, 61, 61, 24, 8, 8 },
        { 0, 121, 121, 0, 8, 8 },
        { 0, {}, 121, 0, 8, 8 },
        { 0, " 61 keys", 61, 24, 8, 8 },
        { 0, "many", 0, 0, 8, 8 },
        { 1, 61, 61, 0, 4, 16 },
        { 3, {}, 121, 0, 2, 16 },
        { 4, {}, 121, 0, 0, 0 },
        { 6, {}, 121, 0, 5, 16 },
        { 11, {}, 121, 0, 2, 16 },
        { 13, {}, 121, 0, 0, 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " " + c.numOfKey.toString());
        auto function = sequencerFunction (c.type, c.numOfKey);
        SequencerController sequencer (function);
        EXPECT_EQ (sequencer.sequencerType, c.type);
        EXPECT_EQ (sequencer.sequencerFunction, &function);
        EXPECT_EQ (sequencer.numOfKey, c.keys);
        EXPECT_EQ (sequencer.keyOffset, c.keyOffset);
        EXPECT_EQ (sequencer.bankLimit, c.banks);
        EXPECT_EQ (sequencer.patternLimit, c.patterns);
        EXPECT_EQ (sequencer.recordLength06, 69);
        EXPECT_EQ (sequencer.zoom10, 60);
    }
}

class SequencerControllerTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("xt318", R"({"devices":[{"devicename":"XT-318","protocol":3,"modelid":["00","01","68"]}],
                                 "functions":[{"name":"Sequencer","type":12}]})");
        load();
        core->currentDeviceName = "XT-318";
    }
};

TEST_F (SequencerControllerTest, StoreAcknowledgements)
{
    auto function = sequencerFunction (12);
    SequencerController sequencer (function);

    // Three accepted acknowledgements complete a type-12 store, once.
    sequencer.isStorePending = true;
    sequencer.storeAcksExpected = 3;
    for (int i = 0; i < 4; ++i)
        sequencer.receivedACK (0, 0);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text, "Store completed!");
    EXPECT_FALSE (sequencer.isStorePending);

    // A rejection ends the store at once.
    dialogs.requests.clear();
    sequencer.isStorePending = true;
    sequencer.storeAcksExpected = 3;
    sequencer.receivedACK (0, 0);
    sequencer.receivedACK (5, 0);
    sequencer.receivedACK (0, 0);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Error");
    EXPECT_EQ (dialogs.requests[0].text, "Store failed: the device rejected the pattern (status 5).");
    EXPECT_EQ (sequencer.storeAcksExpected, 0);
}

TEST_F (SequencerControllerTest, GlobalBlockRequestAndReply)
{
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("XT-318"));
    ASSERT_TRUE (connect());
    auto& sequencer = *core->sequencerController;
    synth.received.clear();

    sequencer.loadGlobalData();
    rig.settle();
    ASSERT_EQ (synth.received.size(), 1u);
    const auto& request = synth.received[0];
    EXPECT_EQ (std::vector<int> (request.getRawData(), request.getRawData() + request.getRawDataSize()),
               (std::vector<int> { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x68, 0x00, 0x77, 0x02, 0x00, 0x00, 0xF7 }));
    EXPECT_TRUE (sequencer.isLoadingGlobalData);

    // The reply reaches the controller through the dispatch and ends the wait.
    synth.send (synth.frame (0x78, { 0x02, 0x00, 0x00, 0x01 }));
    rig.settle();
    EXPECT_FALSE (sequencer.isLoadingGlobalData);
    EXPECT_EQ (sequencer.lastReceivedPayload, (juce::Array<juce::uint8> { 0x02, 0x00, 0x00, 0x01 }));

    // Types without a global block ask for nothing.
    auto function = sequencerFunction (3);
    SequencerController compact (function);
    synth.received.clear();
    compact.loadGlobalData();
    rig.settle();
    EXPECT_TRUE (synth.received.empty());
    EXPECT_FALSE (compact.isLoadingGlobalData);
}
