/*
 * Checks that storing a pattern sends the right blocks and that a recall brings the same pattern
 * back. The tests run a real controller against a simulated device, whose memory they fill, clear
 * or make silent. storePayloads() serves as the picture of the pattern: equal payloads before and
 * after mean an equal pattern. Time moves only by rig.advance(), so the waits for replies and
 * timeouts have to be written out.
 */
#include "sequencer/SequencerFixture.h"

#include "sequencer/SequencerModels.h"

namespace
{
class SequencerStoreTest : public SequencerFixture
{
protected:
    // Runs the recall of one type and waits for its data. FAIL() leaves only this helper, so with
    // an unlisted type the calling test would go on without a recall.
    void recall (SequencerController& sequencer, int type)
    {
        switch (type)
        {
            case 0: sequencer.recallSequencerData00(); break;
            case 1: sequencer.recallSequencerData01(); break;
            case 3: sequencer.recallSequencerData03(); break;
            case 4: sequencer.recallSequencerData04(); break;
            case 5: sequencer.recallSequencerData05(); break;
            case 6: sequencer.recallSequencerData06(); break;
            case 7: sequencer.recallSequencerData07(); break;
            case 8: sequencer.recallSequencerData08(); break;
            case 10: sequencer.recallSequencerData10(); break;
            case 11: sequencer.recallSequencerData11(); break;
            case 12: sequencer.recallSequencerData12(); break;
            default: FAIL() << type;
        }
        rig.advance (2000);
        rig.settle();
    }
};
} // namespace

// A pattern stored into a cleared device and recalled again is the pattern that was stored.
TEST_F (SequencerStoreTest, StoreWritesWhatRecallReads)
{
    for (int type : { 0, 1, 3, 4, 5, 6, 7, 8, 10, 11, 12 })
    {
        SCOPED_TRACE (type);
        auto& sequencer = connectType (type);
        simulated->fillMemory (type + 1);
        recall (sequencer, type);
        // Taken before the memory is cleared, so the comparison at the end has the recalled
        // pattern to go by.
        const auto stored = sequencer.storePayloads (type);
        simulated->clearMemory();

        ASSERT_TRUE (sequencer.storeSequencerData (type));
        rig.settle();
        // Song mode types write a global, a song and a pattern block; the others write one block.
        EXPECT_EQ (simulated->writesTaken, SequencerBlocks::isSongMode (type) ? 3 : 1);
        rig.advance (3000);
        recall (sequencer, type);
        EXPECT_EQ (sequencer.storePayloads (type), stored);
    }
}

TEST_F (SequencerStoreTest, SongModeBlocksGoOutGlobalFirstWithTheirCodes)
{
    struct Case
    {
        int type;
        juce::uint8 codes[3];
        int packedLengths[3];
    };
    const Case cases[] = { { 10, { 2, 1, 0 }, { 248, 136, 1904 } }, { 8, { 0x60, 0x40, 0x41 }, { 152, 136, 1016 } },
                           { 5, { 0x60, 0x40, 0x41 }, { 152, 136, 1016 } } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectType (c.type);
        const auto payloads = sequencer.storePayloads (c.type);
        // Fatal, because the loop below indexes three payloads.
        ASSERT_EQ (payloads.size(), 3);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (payloads[i][0], c.codes[i]);
            // Three header bytes precede the packed data.
            EXPECT_EQ (payloads[i].size() - 3, c.packedLengths[i]);
            for (auto byte : payloads[i])
                EXPECT_LT (byte, 0x80);
        }
    }
}

// Acknowledgements of an earlier store that are still on their way must not complete a new one.
TEST_F (SequencerStoreTest, StoreIsRefusedWhileOneWaits)
{
    auto& sequencer = connectType (12);
    simulated->acknowledgesWrites = false;
    ASSERT_TRUE (sequencer.storeSequencerData (12));
    rig.settle();
    EXPECT_FALSE (sequencer.storeSequencerData (12));
    // Still the three blocks of the first store: the refused one sent nothing.
    EXPECT_EQ (simulated->writesTaken, 3);
    rig.advance (3000);
    EXPECT_EQ (texts(), std::vector<juce::String> { "Store failed: the device did not respond. The pattern may not have been saved." });

    simulated->acknowledgesWrites = true;
    dialogs.requests.clear();
    // The timeout has ended the first store, so a new one is accepted.
    ASSERT_TRUE (sequencer.storeSequencerData (12));
    rig.settle();
    EXPECT_EQ (texts(), std::vector<juce::String> { "Store completed!" });
}
