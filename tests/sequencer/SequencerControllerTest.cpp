/*
 * Checks the sequencer controller: the limits and record lengths that belong to a type, the store
 * acknowledgements and their deadline, and the loading and saving of the global block. The setup
 * tests build a controller directly on a Function, while the fixture tests get one from
 * connectType and let it talk to a simulated instrument. Those tests move time with rig.advance or
 * rig.settle and then look at the dialogs shown and the messages sent. A global block has to be
 * loaded from the instrument before it can be saved.
 */
#include "sequencer/SequencerFixture.h"

namespace
{
// A void numOfKey leaves the property out altogether, which is how the cases with {} test the
// default of 121 keys.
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
        // Expected results: a type without a pattern grid of this kind, such as 4 or 13, has 0
        // banks and 0 patterns.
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
        // The controller keeps the address of this object, so it is declared first and outlives
        // the controller.
        auto function = sequencerFunction (c.type, c.numOfKey);
        SequencerController sequencer (function);
        EXPECT_EQ (sequencer.sequencerType, c.type);
        EXPECT_EQ (sequencer.sequencerFunction, &function);
        EXPECT_EQ (sequencer.numOfKey, c.keys);
        EXPECT_EQ (sequencer.keyOffset, c.keyOffset);
        // The key range reaches the type-0 model only when the controller is of type 0. With type
        // 1 and 61 keys, numOfKey is 61 but the model stays at offset 0 with 121 rows.
        EXPECT_EQ (sequencer.sequencerData00.keyOffset, c.type == 0 ? c.keyOffset : 0);
        EXPECT_EQ (sequencer.sequencerData00.keyRows, c.type == 0 ? c.keys : 121);
        EXPECT_EQ (sequencer.bankLimit, c.banks);
        EXPECT_EQ (sequencer.patternLimit, c.patterns);
        EXPECT_EQ (sequencer.zoom10, 60);
        // Construction alone must not start the timer; later tests rely on it running only when
        // there is work.
        EXPECT_FALSE (sequencer.isTimerRunning());
    }
}

TEST (SequencerControllerSetup, RecordLengthsAreTheBlockLengthsOfEveryType)
{
    // One type-0 controller is enough, since it carries the length constants of the other types
    // too.
    auto function = sequencerFunction (0);
    SequencerController s (function);
    using Block = SequencerBlocks::Block;
    // Takes the length of the first slot with this block, or 0 when the layout has none. The
    // layout pointer is used unchecked, so the table may list only types that have a layout.
    const auto lengthOf = [] (int type, Block block)
    {
        for (auto& slot : PatternBankLayout::forType (type)->slots)
            if (slot.block == block)
                return slot.length;
        return 0;
    };
    struct Case
    {
        int type;
        // The record lengths as the instrument's bank memory has them, then the controller's constants.
        int global, song, pattern;
        // Both the bank layout and the controller's constants are held against the same literal
        // numbers, so the two cannot drift apart together unnoticed. Types without global or song
        // blocks put 0 here.
        int globalField, songField, patternField;
    };
    const Case cases[] = {
        { 0, 0, 0, 262, 0, 0, s.recordLength00 },
        { 1, 0, 0, 112, 0, 0, s.recordLength01 },
        { 3, 0, 0, 44, 0, 0, s.recordLength03 },
        { 6, 0, 0, 69, 0, 0, s.recordLength06 },
        { 11, 0, 0, 69, 0, 0, s.recordLength11 },
        { 4, 144, 136, 960, s.globalRecordLength04, s.songRecordLength04, s.patternRecordLength04 },
        { 5, 152, 136, 1016, s.globalRecordLength05, s.songRecordLength05, s.patternRecordLength05 },
        { 7, 264, 136, 3680, s.globalRecordLength07, s.songRecordLength07, s.patternRecordLength07 },
        { 8, 152, 136, 1016, s.globalRecordLength08, s.songRecordLength08, s.patternRecordLength08 },
        { 10, 248, 136, 1904, s.globalRecordLength10, s.songRecordLength10, s.patternRecordLength10 },
        { 12, 272, 160, 2368, s.globalRecordLength12, s.songRecordLength12, s.patternRecordLength12 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        EXPECT_EQ (lengthOf (c.type, Block::global), c.global);
        EXPECT_EQ (lengthOf (c.type, Block::song), c.song);
        EXPECT_EQ (lengthOf (c.type, Block::pattern), c.pattern);
        EXPECT_EQ (c.globalField, c.global);
        EXPECT_EQ (c.songField, c.song);
        EXPECT_EQ (c.patternField, c.pattern);
    }
}

TEST (SequencerControllerSetup, DrumNamesOfTheControllersType)
{
    auto function = sequencerFunction (10);
    SequencerController sequencer (function);
    EXPECT_EQ (sequencer.getDrumNames().size(), 12);
    // The same entry as in the name table for type 10, here reached through the controller.
    EXPECT_EQ (sequencer.getDrumNames()[9], "RIMBSHOT");
}

//==============================================================================
class SequencerControllerTest : public SequencerFixture
{
};

TEST_F (SequencerControllerTest, StoreAcknowledgements)
{
    auto& sequencer = connectType (12);

    // Three accepted acknowledgements complete a type-12 store, once.
    sequencer.armStoreAcknowledgement (3);
    // The fourth acknowledgement arrives when nothing is pending and must not bring up a second
    // message.
    for (int i = 0; i < 4; ++i)
        sequencer.receivedACK (0, 0);
    EXPECT_EQ (texts(), std::vector<juce::String> { "Store completed!" });
    EXPECT_FALSE (sequencer.isStorePending);

    // A rejection ends the store at once; the later acknowledgements are not counted.
    dialogs.requests.clear();
    sequencer.armStoreAcknowledgement (3);
    sequencer.receivedACK (0, 0);
    // A first argument other than 0 is a rejection, and its value appears in the message. One of
    // three acknowledgements was counted before it; the count still drops to 0, so the next one
    // finds no store to complete.
    sequencer.receivedACK (5, 0);
    sequencer.receivedACK (0, 0);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Error");
    EXPECT_EQ (dialogs.requests[0].text, "Store failed: the device rejected the pattern (status 5).");
    EXPECT_EQ (sequencer.storeAcksExpected, 0);

    // The device's own acknowledgements reach the store through the dispatch.
    dialogs.requests.clear();
    sequencer.armStoreAcknowledgement (1);
    reply ({ 0x00, 0x00 }, 0x01);
    EXPECT_EQ (texts(), std::vector<juce::String> { "Store completed!" });
}

TEST_F (SequencerControllerTest, StoreDeadline)
{
    auto& sequencer = connectType (6);
    sequencer.armStoreAcknowledgement (1);
    EXPECT_TRUE (sequencer.isTimerRunning());
    // The deadline is 3000 ms after arming: at 2999 nothing is shown, and one millisecond later
    // the store fails.
    rig.advance (2999);
    EXPECT_TRUE (dialogs.requests.empty());
    rig.advance (1);
    EXPECT_EQ (texts(), std::vector<juce::String> { "Store failed: the device did not respond. The pattern may not have been saved." });
    EXPECT_FALSE (sequencer.isStorePending);
    EXPECT_FALSE (sequencer.isTimerRunning());

    // With requests queued the timer paces them and still meets the deadline.
    dialogs.requests.clear();
    // The recall queues requests, so the timer is already busy when the store is armed 100 ms
    // later. The 3000 ms count from the arming, not from the start of the timer.
    auto& drums = connectType (4);
    drums.recallSequencerData04();
    rig.advance (100);
    drums.armStoreAcknowledgement (1);
    rig.advance (2999);
    // All three requests have gone out by now, which shows that the pending store did not hold up
    // the queue.
    EXPECT_EQ (sent (0x77).size(), 3u);
    EXPECT_TRUE (dialogs.requests.empty());
    rig.advance (1);
    EXPECT_EQ (dialogs.requests.size(), 1u);
    EXPECT_FALSE (drums.isTimerRunning());
}

TEST_F (SequencerControllerTest, TimerInTheEditorsHands)
{
    // The editors' store code starts the timer only when it is not running; a tick with nothing
    // to do stops it.
    auto& sequencer = connectType (11);
    sequencer.startTimer (3000);
    EXPECT_EQ (sequencer.getTimerInterval(), 3000);
    // The interval passes with no store pending and no request queued, so this single tick ends
    // the timer.
    rig.advance (3000);
    EXPECT_FALSE (sequencer.isTimerRunning());

    // Its one timer runs on the scheduler: no juce::Timer base whose own start would run a second one.
    static_assert (! std::is_base_of_v<juce::Timer, SequencerController>);
}

//==============================================================================
TEST_F (SequencerControllerTest, GlobalBlockRequests)
{
    struct Case
    {
        int type;
        std::vector<int> request;
    };
    // An empty list means that the type sends no request for a global block.
    const Case cases[] = { { 7, { 2, 0, 0 } }, { 4, { 0x60, 0, 0 } }, { 12, { 2, 0, 0 } }, { 3, {} }, { 11, {} } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectType (c.type);
        // The selected song and pattern must not leak into the request, whose last two bytes stay
        // 0.
        sequencer.sequencerData07.song = 3;
        sequencer.sequencerData07.pattern = 5;
        // Twice within 500 ms: both go out.
        sequencer.loadGlobalData();
        sequencer.loadGlobalData();
        rig.settle();
        const auto requests = sent (0x77);
        ASSERT_EQ (requests.size(), c.request.empty() ? 0u : 2u);
        if (! c.request.empty())
        {
            EXPECT_EQ (std::vector<int> (requests[0].begin(), requests[0].end()), c.request);
        }
        EXPECT_EQ (sequencer.isLoadingGlobalData, false) << "the simulated instrument answered both";
    }
}

TEST_F (SequencerControllerTest, GlobalBlockReplyEndsTheWaitForEveryType)
{
    for (int type : { 4, 7 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectType (type);
        // With its reply dropped, the load stays open after settling, and the reply built by hand
        // below is the one that ends it.
        instrument->inject (SimulatedInstrument::Fault::drop);
        sequencer.loadGlobalData();
        rig.settle();
        EXPECT_TRUE (sequencer.isLoadingGlobalData);
        EXPECT_TRUE (sequencer.isWaitingForData);

        // For type 4 the reply code differs from the request code, 0x20 against 0x60; type 7 uses
        // 0x02 both ways.
        const auto code = type == 4 ? 0x20 : 0x02;
        Bytes block { (juce::uint8) code, 0, 0 };
        // Record 0 is the global block, appended behind the three leading bytes.
        block.addArray (simulated->record (0));
        reply (block);
        EXPECT_FALSE (sequencer.isLoadingGlobalData);
        EXPECT_FALSE (sequencer.isWaitingForData);
    }
}

TEST_F (SequencerControllerTest, GlobalBlockReplyNeedNotEchoTheRequest)
{
    for (int type : { 4, 5, 7, 8, 10, 12 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectType (type);
        simulated->fillMemory (type);
        // Replies no longer repeat what was asked for, so the controller has to match them to its
        // open request.
        simulated->echoesSelectors = false;
        sequencer.loadGlobalData();
        rig.settle();
        EXPECT_FALSE (sequencer.isLoadingGlobalData);
        EXPECT_FALSE (sequencer.isWaitingForData);
        // Read from the device, the block may now be written back.
        EXPECT_EQ (sequencer.saveGlobalData07() || sequencer.saveGlobalData10() || sequencer.saveGlobalData12(),
                   type == 7 || type == 10 || type == 12);
    }
}

TEST_F (SequencerControllerTest, GlobalBlockIsSavedOnlyAfterItWasRead)
{
    auto& sequencer = connectType (7);
    sequencer.sequencerData07.song = 1;
    sequencer.sequencerData07.pattern = 2;
    // Nothing was loaded yet, so the save is refused and, as the next check shows, no write
    // leaves.
    EXPECT_FALSE (sequencer.saveGlobalData07());
    rig.settle();
    EXPECT_TRUE (sent (0x78).empty());

    simulated->fillMemory (3);
    sequencer.loadGlobalData();
    rig.settle();
    ASSERT_TRUE (sequencer.saveGlobalData07());
    rig.settle();
    const auto writes = sent (0x78);
    ASSERT_EQ (writes.size(), 1u);
    // Three leading bytes and the 264 bytes of the type-7 global record. Unlike the request, the
    // write names the selected song 1 and pattern 2.
    ASSERT_EQ (writes[0].size(), 267);
    EXPECT_EQ (std::vector<int> (writes[0].begin(), writes[0].begin() + 3), (std::vector<int> { 2, 1, 2 }));
    // The last group carries 4 block bytes and 3 zeros.
    EXPECT_EQ (std::vector<int> (writes[0].end() - 3, writes[0].end()), (std::vector<int> { 0, 0, 0 }));
}

TEST_F (SequencerControllerTest, GlobalSettingsWriteThrough)
{
    auto& sequencer = connectType (10);
    simulated->fillMemory (1);
    // Without this load the block could not be written back, and the cases that expect a write
    // would send none.
    sequencer.loadGlobalData();
    rig.settle();

    struct Case
    {
        const char* setting;
        int subPacket;
        Bytes value;
        // Whether the call reports the setting as its own. This is separate from the number of
        // writes: a setting can be carried and still send nothing.
        bool carried;
        int writes;
    };
    const Case cases[] = {
        { "qdr-local_off_en", -1, { 1 }, true, 1 },
        { "qdr-local_off_en", 5, { 1 }, false, 0 },    // not a whole-setting change
        { "voicechanmap_qdr", -1, { 3, 9 }, true, 1 },
        { "voicechanmap_qdr", -1, { 12, 5 }, true, 1 }, // no such voice: the unchanged block is sent
        { "vx-drum-velocitysens", -1, { 1 }, true, 0 }, // type 7's block was never read
        { "volume", -1, { 1 }, false, 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.setting);
        // Emptied for each case so that only its own writes are counted.
        instrument->received.clear();
        EXPECT_EQ (sequencer.writeThroughGlobalSetting (c.setting, c.subPacket, c.value), c.carried);
        rig.settle();
        EXPECT_EQ ((int) sent (0x78).size(), c.writes);
    }
    // Checked after the last case: the later settings, including the pair with voice 12, left the
    // two accepted values in place.
    EXPECT_EQ (sequencer.sequencerData10.local_off_en, 1);
    EXPECT_EQ (sequencer.sequencerData10.voicechanmap[3], 9);
}
