/*
 * Exercises recalls of sequencer patterns against a simulated instrument, on a clock that the
 * tests advance by hand. A recall sends requests, at once or spaced by a timer; the instrument
 * answers from numbered memory records, and the controller takes a reply into the model of the
 * type if it belongs to an outstanding request. Song-mode types receive three blocks (global, song
 * and pattern), the others one. The tests prepare memory or drop answers first, then recall,
 * advance the time and look at the requests sent, the model and isWaitingForData. The codecs that
 * carry 8-bit data in 7-bit bytes have a test of their own, since expected values elsewhere are
 * built with them.
 */
#include "sequencer/SequencerFixture.h"

namespace
{
using Block = SequencerBlocks::Block;
using Bytes = juce::Array<juce::uint8>;

// A failed expectation would print bytes as characters; as ints they show as plain numbers, and
// whole blocks compare in a single EXPECT_EQ.
std::vector<int> ints (const juce::Array<juce::uint8>& bytes)
{
    return std::vector<int> (bytes.begin(), bytes.end());
}

/** A song-mode block as the model of the type writes it. */
template <class Model>
juce::Array<juce::uint8> blockOf (const Model& model, Block block)
{
    // The longest block used here, the type-7 pattern, takes 3680 bytes packed and fewer unpacked,
    // so 4096 bytes hold it. The model returns the length it wrote, and the rest of the buffer is
    // left out of the result.
    juce::uint8 out[4096] = {};
    const int length = block == Block::global ? model.getGlobalData (out)
                     : block == Block::song   ? model.getSongData (out)
                                              : model.getPatternData (out);
    return juce::Array<juce::uint8> (out, length);
}

/** What the model's own reader makes of a stored record, written back by the model. */
template <class Model>
juce::Array<juce::uint8> parsedRecord (const juce::Array<juce::uint8>& record, Block block)
{
    // A model writes back what it keeps, so a record need not come back byte for byte. Sending the
    // expected record through the same reader and writer takes such differences out of the
    // comparison; what remains to be tested is that the right record reached the right block.
    Model model;
    const auto image = SequencerController::unpackBlock (record.begin(), record.size());
    if (block == Block::global)
        model.setGlobalData (image.begin(), image.size());
    else if (block == Block::song)
        model.setSongData (image.begin(), image.size());
    else
        model.setPatternData (image.begin(), image.size());
    return blockOf (model, block);
}
} // namespace

class SequencerRecallTest : public SequencerFixture
{
protected:
    // Counts from the last countDispatch call. It rises when core hands a message to the sequencer
    // handler, whether or not the model changes.
    int sequencerDataCalls = 0;

    /** Recalls pattern 2 of song 0 from a filled memory: each block of the model is what the
        model's own reader makes of the stored record. */
    template <class Model>
    void expectSongModeRecall (int type, Model SequencerController::*member, void (SequencerController::*recall)(),
                               bool echoesSelectors = true)
    {
        SCOPED_TRACE (juce::String (type) + (echoesSelectors ? "" : ", other selectors"));
        auto& sequencer = connectType (type);
        simulated->fillMemory (type);
        simulated->echoesSelectors = echoesSelectors;
        auto& model = sequencer.*member;
        // Has to be set before the recall, which puts it into the requests. Record 0 is the global
        // block, record 1 the song, and the patterns start at 2, so pattern 2 is record 2 + 2 = 4.
        model.pattern = 2;
        (sequencer.*recall)();
        // Long enough for the slowest pacing: type 4 waits 300 ms before each of its three
        // requests and sends the last at 900 ms.
        rig.advance (1000);
        EXPECT_EQ (ints (blockOf (model, Block::global)), ints (parsedRecord<Model> (simulated->record (0), Block::global)));
        EXPECT_EQ (ints (blockOf (model, Block::song)), ints (parsedRecord<Model> (simulated->record (1), Block::song)));
        EXPECT_EQ (ints (blockOf (model, Block::pattern)), ints (parsedRecord<Model> (simulated->record (4), Block::pattern)));
        EXPECT_FALSE (sequencer.isWaitingForData);
    }

    void countDispatch()
    {
        // The tests call this after connectType, and again for another device, so that the count
        // covers just the replies under test.
        sequencerDataCalls = 0;
        core->onSysexHandlerCalled = [this] (CoreController::SysexHandler h)
        {
            if (h == CoreController::SysexHandler::sequencerData)
                ++sequencerDataCalls;
        };
    }
};

// The hold-off runs from the last recall that was sent. The call at 499 ms is dropped and must not
// start a new wait, or the one at 500 ms would be dropped as well and the count would stay at 1.
TEST_F (SequencerRecallTest, HoldOffOf500Milliseconds)
{
    auto& sequencer = connectType (3);
    sequencer.recallSequencerData03();
    rig.advance (499);
    sequencer.recallSequencerData03();
    rig.settle();
    EXPECT_EQ (sent (0x77).size(), 1u);
    rig.advance (1);
    sequencer.recallSequencerData03();
    rig.settle();
    EXPECT_EQ (sent (0x77).size(), 2u);
}

TEST_F (SequencerRecallTest, RequestsAndTheirPacing)
{
    // The payloads are listed in sending order. The counts in sentBy are running totals, not
    // requests per interval: { 299, 0 } followed by { 300, 1 } says that the first request leaves
    // at 300 ms.
    struct Case
    {
        int type;
        std::function<void (SequencerController&)> select;
        std::vector<std::vector<int>> payloads;
        /** Requests sent by these times after the recall. */
        std::vector<std::pair<int, int>> sentBy;
    };
    // Type 1 folds section and pattern into one byte: section 1, pattern 3 gives 8 + 3 = 11. Types
    // 4 and 5 wait one interval even before their first request, while 7 and 10 send all three at
    // once. Types 10 and 12 ask for their blocks from code 2 down to 0, the reverse of type 7.
    const Case cases[] = {
        { 0, [] (auto& s) { s.sequencerData00.bank = 2; s.sequencerData00.pattern = 7; }, { { 2, 7 } }, { { 0, 1 } } },
        { 1, [] (auto& s) { s.sequencerData01.patternGroup = 1; s.sequencerData01.patternSection = 1; s.sequencerData01.pattern = 3; },
          { { 1, 11 } }, { { 0, 1 } } },
        { 6, [] (auto& s) { s.sequencerData06.patternGroup = 4; s.sequencerData06.pattern = 15; }, { { 4, 15 } }, { { 0, 1 } } },
        { 4, [] (auto& s) { s.sequencerData04.song = 0; s.sequencerData04.pattern = 5; },
          { { 0x40, 0, 5 }, { 0x41, 0, 5 }, { 0x60, 0, 5 } }, { { 0, 0 }, { 299, 0 }, { 300, 1 }, { 599, 1 }, { 600, 2 }, { 900, 3 } } },
        { 5, [] (auto& s) { s.sequencerData05.pattern = 1; },
          { { 0x40, 0, 1 }, { 0x41, 0, 1 }, { 0x60, 0, 1 } }, { { 199, 0 }, { 200, 1 }, { 400, 2 }, { 600, 3 } } },
        { 8, [] (auto&) {}, { { 0x40, 0, 0 }, { 0x41, 0, 0 }, { 0x60, 0, 0 } }, { { 300, 1 }, { 900, 3 } } },
        { 7, [] (auto& s) { s.sequencerData07.pattern = 9; }, { { 0, 0, 9 }, { 1, 0, 9 }, { 2, 0, 9 } }, { { 0, 3 } } },
        { 10, [] (auto& s) { s.sequencerData10.pattern = 23; }, { { 2, 0, 23 }, { 1, 0, 23 }, { 0, 0, 23 } }, { { 0, 3 } } },
        // Type 12 takes its blocks 200 ms apart: paced by the timer, the message thread never sleeps.
        { 12, [] (auto& s) { s.sequencerData12.song = 3; }, { { 2, 3, 0 }, { 1, 3, 0 }, { 0, 3, 0 } },
          { { 0, 1 }, { 199, 1 }, { 200, 2 }, { 400, 3 } } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectType (c.type);
        c.select (sequencer);
        // A type added to the table needs a branch here as well. With the default nothing is sent,
        // and the counts below fail.
        switch (c.type)
        {
            case 0: sequencer.recallSequencerData00(); break;
            case 1: sequencer.recallSequencerData01(); break;
            case 4: sequencer.recallSequencerData04(); break;
            case 5: sequencer.recallSequencerData05(); break;
            case 6: sequencer.recallSequencerData06(); break;
            case 7: sequencer.recallSequencerData07(); break;
            case 8: sequencer.recallSequencerData08(); break;
            case 10: sequencer.recallSequencerData10(); break;
            case 12: sequencer.recallSequencerData12(); break;
            default: break;
        }
        int now = 0;
        for (auto [at, count] : c.sentBy)
        {
            // The times in sentBy count from the recall, but advance takes a step, so the clock
            // moves by the difference. The entries must therefore be in rising order.
            rig.advance (at - now);
            now = at;
            EXPECT_EQ ((int) sent (0x77).size(), count) << "at " << at << " ms";
        }
        std::vector<std::vector<int>> payloads;
        for (auto& p : sent (0x77))
            payloads.push_back (ints (p));
        EXPECT_EQ (payloads, c.payloads);
        // The timer has to stop by itself after the last request, when it has nothing more to
        // send.
        EXPECT_FALSE (sequencer.isTimerRunning());
        EXPECT_FALSE (sequencer.isWaitingForData) << "every request was answered";
    }
}

TEST_F (SequencerRecallTest, SongModeRepliesFillTheModel)
{
    // A reply is taken by its block code; its bytes 1 and 2 need not repeat the request's.
    for (bool echoes : { true, false })
    {
        // Each call connects the type and fills the memory again, so one type's recall does not
        // feed the next. With echoes false the replies carry other selectors than the requests,
        // and the model must still end up the same.
        expectSongModeRecall (4, &SequencerController::sequencerData04, &SequencerController::recallSequencerData04, echoes);
        expectSongModeRecall (5, &SequencerController::sequencerData05, &SequencerController::recallSequencerData05, echoes);
        expectSongModeRecall (7, &SequencerController::sequencerData07, &SequencerController::recallSequencerData07, echoes);
        expectSongModeRecall (8, &SequencerController::sequencerData08, &SequencerController::recallSequencerData08, echoes);
        expectSongModeRecall (10, &SequencerController::sequencerData10, &SequencerController::recallSequencerData10, echoes);
        expectSongModeRecall (12, &SequencerController::sequencerData12, &SequencerController::recallSequencerData12, echoes);
    }
}

// The proof that a reply was taken is a changed export, which needs a filled memory that differs
// from the model's starting pattern. The count of one answer also shows that the recall did not
// ask twice.
TEST_F (SequencerRecallTest, SingleBlockRepliesNeedNotEchoTheSelectors)
{
    struct Case
    {
        int type;
        void (SequencerController::*recall)();
    };
    const Case cases[] = { { 0, &SequencerController::recallSequencerData00 }, { 1, &SequencerController::recallSequencerData01 },
                           { 3, &SequencerController::recallSequencerData03 }, { 6, &SequencerController::recallSequencerData06 },
                           { 11, &SequencerController::recallSequencerData11 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectType (c.type);
        simulated->fillMemory (c.type);
        simulated->echoesSelectors = false;
        sequencer.exportPatternToFile (c.type, temp.file ("before.seq"));
        (sequencer.*c.recall)();
        rig.settle();
        EXPECT_FALSE (sequencer.isWaitingForData);
        EXPECT_EQ (simulated->requestsAnswered, 1);
        sequencer.exportPatternToFile (c.type, temp.file ("after.seq"));
        juce::MemoryBlock before, after;
        temp.file ("before.seq").loadFileAsData (before);
        temp.file ("after.seq").loadFileAsData (after);
        EXPECT_NE (before, after) << "the reply was not taken";
    }
}

TEST_F (SequencerRecallTest, SingleBlockRepliesFillTheModel)
{
    // Each pattern is recalled from an image that a model of the type wrote, velocities included.
    {
        auto& sequencer = connectType (0);
        SequencerData00 source;
        // Velocities run from 10 to 3 x 31 + 10 = 103, all different and within 7 bits, so a step
        // read from the wrong place shows at once.
        for (int s = 0; s < 32; ++s)
        {
            source.notes.set (s, 60 + s % 12);
            source.velocities.set (s, 3 * s + 10);
            source.gates.set (s, s % 8);
            source.accents.set (s, s % 2);
        }
        source.swing = 61;
        juce::uint8 image[SequencerData00::maxImageLength];
        Bytes pairs;
        // The image length varies with the number of steps, so the array takes the length that
        // getData returns and not maxImageLength. The record holds two bytes for each image byte.
        SequencerController::oneByteToTwoBytes (Bytes (image, source.getData (image)), pairs);
        simulated->record (0) = pairs;
        sequencer.recallSequencerData00();
        rig.settle();
        EXPECT_EQ (sequencer.sequencerData00.velocities, source.velocities);
        EXPECT_EQ (sequencer.sequencerData00.notes, source.notes);
        EXPECT_EQ (sequencer.sequencerData00.swing, 61);
    }
    {
        auto& sequencer = connectType (3);
        SequencerData03 source;
        for (int i = 0; i < source.cells.size(); i += 3)
            source.cells.set (i, 1);
        source.lastStep = 12;
        source.scale = 2;
        juce::uint8 image[SequencerData03::imageLength];
        source.getData (image);
        Bytes pairs;
        SequencerController::oneByteToTwoBytes (Bytes (image, SequencerData03::imageLength), pairs);
        // With 16 patterns to a bank this is record 1 x 16 + 1 = 17. The selectors set below must
        // name the same one, or the recall would be answered from another record.
        simulated->record (17) = pairs; // bank 1, pattern 1
        sequencer.sequencerData03.patternGroup = 1;
        sequencer.sequencerData03.pattern = 1;
        sequencer.recallSequencerData03();
        rig.settle();
        EXPECT_EQ (sequencer.sequencerData03.cells, source.cells);
        EXPECT_EQ (sequencer.sequencerData03.lastStep, 12);
        // The selection made before the recall must survive the reply, whose image comes from a
        // source on which no selectors were set.
        EXPECT_EQ (sequencer.sequencerData03.patternGroup, 1);
    }
    {
        auto& sequencer = connectType (6);
        SequencerData06 source;
        source.patternGroup = 0;
        source.pattern = 0;
        source.scale = 3;
        source.lastStep = 20;
        for (int i = 0; i < source.cells.size(); i += 5)
            source.cells.set (i, 1);
        juce::uint8 image[SequencerData06::imageLength];
        source.getData (image);
        // The device keeps the cells three bytes as four and answers each group of four reversed.
        Bytes forward (image, SequencerData06::headerLength), coded;
        // The 48 cell bytes become 64, which with the 5 header bytes makes a record of 69. It is
        // stored in forward order because the reversing belongs to the answer.
        forward.addArray (SequencerController::threeBytesToFourBytes (Bytes (image + 5, 48), coded));
        simulated->record (0) = forward;
        sequencer.recallSequencerData06();
        rig.settle();
        EXPECT_EQ (sequencer.sequencerData06.cells, source.cells);
        EXPECT_EQ (sequencer.sequencerData06.scale, 3);
        EXPECT_EQ (sequencer.sequencerData06.lastStep, 20);
        EXPECT_FALSE (sequencer.isWaitingForData);
    }
    {
        auto& sequencer = connectType (11);
        SequencerData11 source;
        source.patternGroup = 1;
        source.pattern = 15;
        source.lastStep = 30;
        for (int i = 0; i < source.cells.size(); i += 7)
            source.cells.set (i, 1);
        juce::uint8 image[SequencerData11::imageLength];
        source.getData (image);
        // Bank 1, pattern 15 is record 1 x 16 + 15 = 31. Type 11 keeps its image as it is, without
        // byte pairs or packing.
        simulated->record (31) = Bytes (image, SequencerData11::imageLength);
        sequencer.sequencerData11.patternGroup = 1;
        sequencer.sequencerData11.pattern = 15;
        sequencer.recallSequencerData11();
        rig.settle();
        EXPECT_EQ (sequencer.sequencerData11.cells, source.cells);
        EXPECT_EQ (sequencer.sequencerData11.lastStep, 30);
    }
}

TEST_F (SequencerRecallTest, TypeTwoReplyInItsOwnCarrierOrder)
{
    auto& sequencer = connectType (2);
    // Blocks of this type are addressed by two bytes, bank and pattern, here { 3, 4 }. The
    // selectors set on the model below have to match that address.
    instrument->addressLength = 2;
    SequencerData02 source;
    source.length = 5;
    source.notes.set (0, 10);
    source.velocities.set (0, 127);
    source.transpose = -24;
    juce::uint8 image[SequencerData02::imageLength];
    source.getData (image);
    // The length is left at zero and the pattern must still be read, so the recall may not depend
    // on it. The 326 image bytes follow, packed into 373.
    Bytes data { 0x00, 0x00, 0x00, 0x00 }; // packed length and two zeros
    data.addArray (SequencerController::packHighFirst (image, SequencerData02::imageLength));
    ASSERT_EQ (data.size(), 4 + 373);
    instrument->setBlock ({ 3, 4 }, data);

    sequencer.sequencerData02.bank = 3;
    sequencer.sequencerData02.pattern = 4;
    sequencer.recallSequencerData02();
    rig.settle();
    EXPECT_EQ (sequencer.sequencerData02.length, 5);
    EXPECT_EQ (sequencer.sequencerData02.transpose, -24);
    EXPECT_EQ (sequencer.sequencerData02.notes[0], 10);
    EXPECT_EQ (sequencer.sequencerData02.velocities[0], 127);
}

// Both carriers collect the high bits of seven bytes in one leading byte, but in opposite orders:
// high-first gives bit 6 to the first data byte and bit 0 to the seventh, while packBlock starts
// at bit 0. Full groups are eight bytes long in both, so a mix-up shows in the values and not in
// the length.
TEST (SequencerCodecs, HighFirstCarrier)
{
    // 0x40 is bit 6, so the first data byte, 0x01, becomes 0x81 and the others stay as they are.
    const juce::uint8 firstHigh[] = { 0x40, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 };
    EXPECT_EQ (ints (SequencerController::unpackHighFirst (firstHigh, 8, 400)), (std::vector<int> { 0x81, 2, 3, 4, 5, 6, 7 }));
    // 0x01 is bit 0, so the seventh data byte, 0x07, becomes 0x87.
    const juce::uint8 seventhHigh[] = { 0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07 };
    EXPECT_EQ (ints (SequencerController::unpackHighFirst (seventhHigh, 8, 400)), (std::vector<int> { 1, 2, 3, 4, 5, 6, 0x87 }));

    // A last group of four data bytes uses the carrier's bits 6 to 3; the output stops at 400 bytes.
    juce::uint8 image[326];
    // The product wraps at 256, which gives bytes both with and without a high bit.
    for (int i = 0; i < 326; ++i)
        image[i] = (juce::uint8) (i * 7);
    const auto packed = SequencerController::packHighFirst (image, 326);
    // 326 is 46 x 7 + 4. The 46 full groups take 368 bytes, then come a carrier at index 368 and
    // four data bytes, 373 in all: this form does not pad its last group.
    ASSERT_EQ (packed.size(), 373);
    EXPECT_EQ (packed[368] & 0x07, 0);
    EXPECT_EQ (ints (SequencerController::unpackHighFirst (packed.begin(), packed.size(), 400)), ints (Bytes (image, 326)));
    // 746 packed bytes hold well over 400 data bytes, so the limit decides the size and not the
    // end of the input.
    Bytes twice (packed);
    twice.addArray (packed);
    EXPECT_EQ (SequencerController::unpackHighFirst (twice.begin(), twice.size(), 400).size(), 400);

    // The low-first form of the song-mode blocks: 125 bytes in 18 groups, the last one padded.
    juce::uint8 block[125];
    // Each high bit is set. Seventeen full groups use up 119 bytes, so the last group starts at
    // index 17 x 8 = 136 with six bytes left: bits 0 to 5 make 0x3F, and the unused seventh place,
    // index 143, holds zero.
    std::fill (block, block + 125, 0xFF);
    const auto blockPacked = SequencerController::packBlock (block, 125);
    ASSERT_EQ (blockPacked.size(), 144);
    EXPECT_EQ (blockPacked[136], 0x3F);
    EXPECT_EQ (blockPacked[143], 0);
    // One byte short of 18 groups. The broken last group is dropped whole, and 17 x 7 = 119 bytes
    // remain.
    EXPECT_EQ (SequencerController::unpackBlock (blockPacked.begin(), 143).size(), 119);
}

TEST_F (SequencerRecallTest, RepliesAreTakenOnlyForOutstandingRequests)
{
    auto& sequencer = connectType (3);
    countDispatch();
    sequencer.recallSequencerData03();
    rig.settle();
    EXPECT_EQ (sequencerDataCalls, 1);
    EXPECT_FALSE (sequencer.isWaitingForData);
    // Nothing is outstanding: a later block reply is not the sequencer's.
    reply ({ 0x00, 0x00, 0x01, 0x02 });
    EXPECT_EQ (sequencerDataCalls, 1);

    // Family A: every request outstanding, answered with either form of its block code.
    auto& drums = connectType (4);
    countDispatch();
    simulated->fillMemory (4);
    // Keeps the instrument from answering the three requests of this recall, so that the test can
    // send the replies itself, one at a time and in its own order.
    instrument->inject (SimulatedInstrument::Fault::drop, 3);
    drums.recallSequencerData04();
    rig.advance (1000);
    EXPECT_TRUE (drums.isWaitingForData);
    // Taken by the block code alone: either form of it, whatever the selectors.
    const juce::uint8 asked[] = { 0x01, 0, 0 }, other[] = { 0x11, 0, 1 }, noBlock[] = { 0x21, 0, 0 };
    // Asking does not use up the request: both forms are accepted in turn, and the pattern reply
    // further down is still taken. A payload of two bytes is refused, as it cannot hold the code
    // and both selectors.
    EXPECT_TRUE (drums.isExpectedReply (asked, 3));
    EXPECT_TRUE (drums.isExpectedReply (other, 3));
    EXPECT_FALSE (drums.isExpectedReply (noBlock, 3));
    EXPECT_FALSE (drums.isExpectedReply (asked, 2));
    const auto patternBefore = ints (blockOf (drums.sequencerData04, Block::pattern));

    // The code names the block and the slot picks the stored record sent with it: 0x11 goes with a
    // pattern in slot 2 or 3, 0x10 with the song in slot 1, 0x20 with the global block in slot 0.
    const auto blockReply = [this] (int code, int slot, int first = 0, int second = 0)
    {
        Bytes payload { (juce::uint8) code, (juce::uint8) first, (juce::uint8) second };
        payload.addArray (simulated->record (slot));
        reply (payload);
    };
    blockReply (0x21, 2);          // no block
    EXPECT_EQ (ints (blockOf (drums.sequencerData04, Block::pattern)), patternBefore);
    blockReply (0x11, 2, 0, 1);    // names another pattern than the one asked for
    EXPECT_NE (ints (blockOf (drums.sequencerData04, Block::pattern)), patternBefore);
    const auto patternAfter = ints (blockOf (drums.sequencerData04, Block::pattern));
    blockReply (0x11, 3);          // the pattern request was answered
    EXPECT_EQ (ints (blockOf (drums.sequencerData04, Block::pattern)), patternAfter);
    blockReply (0x10, 1);
    // Pattern and song have arrived, but the global block is still missing, so the wait goes on
    // until the next reply.
    EXPECT_TRUE (drums.isWaitingForData);
    blockReply (0x20, 0, 5, 6);
    EXPECT_FALSE (drums.isWaitingForData);
    EXPECT_FALSE (drums.isLoadingGlobalData);
    // All five replies reached the handler, including the one that names no block and the repeated
    // pattern. While a request is outstanding a reply gets that far; whether it changes a block is
    // decided afterwards.
    EXPECT_EQ (sequencerDataCalls, 5);
}

TEST_F (SequencerRecallTest, RepliesThatEchoTheirRequestAreMatchedToIt)
{
    // Two recalls of different patterns outstanding: a reply that echoes the second one's selectors
    // answers the second, not the oldest.
    auto& drums = connectType (7);
    simulated->fillMemory (7);
    // Covers two recalls of three requests each, so that requests for pattern 0 and for pattern 1
    // are outstanding together.
    instrument->inject (SimulatedInstrument::Fault::drop, 6);
    drums.recallSequencerData07();
    drums.sequencerData07.pattern = 1;
    // Goes past the 500 ms hold-off, which would otherwise swallow the second recall.
    rig.advance (600);
    drums.recallSequencerData07();
    rig.settle();
    const juce::uint8 second[] = { 0, 0, 1 }, neither[] = { 0, 3, 3 };
    Bytes payload (second, 3);
    // Patterns start at record 2, so record 3 is pattern 1, the one the second recall asked for.
    payload.addArray (simulated->record (3));
    reply (payload);
    const auto recalled = ints (blockOf (drums.sequencerData07, Block::pattern));
    EXPECT_EQ (recalled, ints (parsedRecord<SequencerData07> (simulated->record (3), Block::pattern)));

    // The clock stands at about 5100 ms, so the first recall is past the 5000 ms limit and the
    // second is 4500 ms old. The second's pattern request was answered, so the late reply finds
    // none to match. Had the echoing reply used up the first recall's request instead, the late
    // one would be taken for the second's and put record 5 into the pattern.
    rig.advance (4500); // the first recall's requests lapse, the second's are still outstanding
    Bytes late (neither, 3);
    late.addArray (simulated->record (5));
    reply (late);
    EXPECT_EQ (ints (blockOf (drums.sequencerData07, Block::pattern)), recalled)
        << "the echoing reply took the oldest request instead of its own";
}

TEST_F (SequencerRecallTest, AnUnansweredRequestLapses)
{
    auto& sequencer = connectType (7);
    countDispatch();
    instrument->inject (SimulatedInstrument::Fault::drop, 3);
    sequencer.recallSequencerData07();
    // One millisecond past the life of a request. The lapse takes effect when a reply comes in:
    // the first is still passed to the handler and ends the wait, while the second finds nothing
    // outstanding and is not passed on.
    rig.advance (5001);
    reply ({ 0x05, 0x00, 0x00 });
    EXPECT_EQ (sequencerDataCalls, 1);
    EXPECT_FALSE (sequencer.isWaitingForData);
    reply ({ 0x05, 0x00, 0x00 });
    EXPECT_EQ (sequencerDataCalls, 1);
}

TEST_F (SequencerRecallTest, ShortRepliesChangeNothing)
{
    struct Case
    {
        // The length includes the leading code or selector bytes. Most cases are one byte short:
        // type 1 needs 2 + 112 = 114, type 3 needs 2 + 44 = 46, types 6 and 11 need 69, and type 7
        // needs 3 + 3680 = 3683. Type 0 keeps its two selectors and 8 bytes, which make 4 image
        // bytes; type 12 keeps 100 of 2371.
        int type, payloadLength;
    };
    // Each a reply to the recall of pattern 0 (of bank 0, song 0), cut short.
    const Case cases[] = { { 0, 10 }, { 1, 113 }, { 3, 45 }, { 6, 68 }, { 11, 68 }, { 7, 3682 }, { 12, 100 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.type) + " " + juce::String (c.payloadLength));
        auto& sequencer = connectType (c.type);
        simulated->fillMemory (9);
        // The instrument's own complete answers must not arrive, or they would fill the model and
        // use up the requests before the short reply is sent.
        instrument->inject (SimulatedInstrument::Fault::drop, 3);
        switch (c.type)
        {
            case 0: sequencer.recallSequencerData00(); break;
            case 1: sequencer.recallSequencerData01(); break;
            case 3: sequencer.recallSequencerData03(); break;
            case 6: sequencer.recallSequencerData06(); break;
            case 11: sequencer.recallSequencerData11(); break;
            case 7: sequencer.recallSequencerData07(); break;
            case 12: sequencer.recallSequencerData12(); break;
            default: break;
        }
        rig.advance (1000);

        const auto before = sequencer.exportPatternToFile (c.type, temp.file ("before.seq"));
        Bytes payload;
        // What precedes the record depends on the type: a block code and two selectors in song
        // mode, two selectors for types 0, 1 and 3, and nothing for 6 and 11.
        const bool songMode = SequencerBlocks::isSongMode (c.type);
        if (songMode)
            payload = { 0, 0, 0 };
        else if (c.type != 6 && c.type != 11)
            payload = { 0, 0 };
        // In song mode slots 0 and 1 are the global and song blocks, so pattern 0 is slot 2.
        const int slot = songMode ? 2 : 0;
        payload.addArray (simulated->record (slot));
        // The reply is cut from a full record, so the bytes that remain are good data and the
        // length alone gives it away.
        payload.resize (c.payloadLength);
        reply (payload);
        sequencer.exportPatternToFile (c.type, temp.file ("after.seq"));
        EXPECT_TRUE (before);
        juce::MemoryBlock a, b;
        temp.file ("before.seq").loadFileAsData (a);
        temp.file ("after.seq").loadFileAsData (b);
        EXPECT_EQ (a, b);
    }
}
