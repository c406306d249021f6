#include "sequencer/SequencerController.h"

#include "core/CoreController.h"
#include "sequencer/SequencerBlocks.h"

namespace
{
using Block = SequencerBlocks::Block;

struct RecallPacing
{
    int type, firstDelayMs, gapMs;
};

// The instrument takes the blocks of these types only this far apart; the others get theirs at once.
constexpr RecallPacing recallPacing[] = { { 4, 300, 300 }, { 8, 300, 300 }, { 5, 200, 200 }, { 12, 0, 200 } };

/** Reply payload bytes that name the block and the pattern. */
int replySelectorBytes (int type)
{
    return SequencerBlocks::isSongMode (type) ? 3 : 2;
}
} // namespace

//==============================================================================
void SequencerController::recallSequencerData00() { recall (0); }
void SequencerController::recallSequencerData01() { recall (1); }
void SequencerController::recallSequencerData02() { recall (2); }
void SequencerController::recallSequencerData03() { recall (3); }
void SequencerController::recallSequencerData04() { recall (4); }
void SequencerController::recallSequencerData05() { recall (5); }
void SequencerController::recallSequencerData06() { recall (6); }
void SequencerController::recallSequencerData07() { recall (7); }
void SequencerController::recallSequencerData08() { recall (8); }
void SequencerController::recallSequencerData10() { recall (10); }
void SequencerController::recallSequencerData11() { recall (11); }
void SequencerController::recallSequencerData12() { recall (12); }

void SequencerController::recall (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto now = nowMs();
    const auto payloads = recallRequests (type);
    if (payloads.isEmpty() || (recallCarriedOut && now - lastRecallTimeMs < recallHoldOffMs))
        return;
    recallCarriedOut = true;
    lastRecallTimeMs = now;

    int firstDelayMs = 0, gapMs = 0;
    for (auto& pacing : recallPacing)
    {
        if (pacing.type != type)
            continue;
        firstDelayMs = pacing.firstDelayMs;
        gapMs = pacing.gapMs;
    }
    queueRequests (type, payloads, firstDelayMs, gapMs);
}

juce::Array<SequencerController::Bytes> SequencerController::recallRequests (int type) const
{
    const auto selectors = [] (int first, int second) { return Bytes { (juce::uint8) first, (juce::uint8) second }; };
    const auto blocks = [type] (std::initializer_list<Block> order, int song, int pattern)
    {
        juce::Array<Bytes> payloads;
        for (auto block : order)
            payloads.add ({ SequencerBlocks::requestCode (type, block), (juce::uint8) song, (juce::uint8) pattern });
        return payloads;
    };

    juce::Array<Bytes> payloads;
    switch (type)
    {
        case 0: payloads.add (selectors (sequencerData00.bank, sequencerData00.pattern)); break;
        case 1: payloads.add (selectors (sequencerData01.patternGroup, sequencerData01.patternSection * 8 + sequencerData01.pattern)); break;
        case 2: payloads.add (selectors (sequencerData02.bank, sequencerData02.pattern)); break;
        case 3: payloads.add (selectors (sequencerData03.patternGroup, sequencerData03.pattern)); break;
        case 6: payloads.add (selectors (sequencerData06.patternGroup, sequencerData06.pattern)); break;
        case 11: payloads.add (selectors (sequencerData11.patternGroup, sequencerData11.pattern)); break;
        case 4: payloads = blocks ({ Block::song, Block::pattern, Block::global }, sequencerData04.song, sequencerData04.pattern); break;
        case 5: payloads = blocks ({ Block::song, Block::pattern, Block::global }, sequencerData05.song, sequencerData05.pattern); break;
        case 8: payloads = blocks ({ Block::song, Block::pattern, Block::global }, sequencerData08.song, sequencerData08.pattern); break;
        case 7: payloads = blocks ({ Block::pattern, Block::song, Block::global }, sequencerData07.song, sequencerData07.pattern); break;
        case 10: payloads = blocks ({ Block::global, Block::song, Block::pattern }, sequencerData10.song, sequencerData10.pattern); break;
        case 12: payloads = blocks ({ Block::global, Block::song, Block::pattern }, sequencerData12.song, sequencerData12.pattern); break;
        default: break;
    }
    return payloads;
}

void SequencerController::queueRequests (int type, const juce::Array<Bytes>& payloads, int firstDelayMs, int gapMs)
{
    for (int i = 0; i < payloads.size(); ++i)
    {
        const bool sendsAtOnce = gapMs == 0 || (i == 0 && firstDelayMs == 0 && pendingRequests.empty());
        if (sendsAtOnce)
        {
            sendRequest (type, payloads[i], Purpose::recall);
            continue;
        }
        expectReply (type, payloads[i], Purpose::recall);
        if (pendingRequests.empty())
        {
            nextPacedSendMs = nowMs() + (i == 0 ? firstDelayMs : gapMs);
            paceMs = gapMs;
        }
        pendingRequests.push_back (buildMessage (0x77, payloads[i]));
    }
    rearmTimer();
}

void SequencerController::sendRequest (int type, const Bytes& payload, Purpose purpose)
{
    expectReply (type, payload, purpose);
    sendToDevice (0x77, payload);
}

//==============================================================================
void SequencerController::expectReply (int type, const Bytes& request, Purpose purpose)
{
    const bool songMode = SequencerBlocks::isSongMode (type);
    const int offset = songMode ? 1 : 0;
    const auto block = songMode ? SequencerBlocks::blockOfRequest (type, request[0]) : Block::none;
    expectedReplies.push_back ({ type, (int) block, request[offset], request[offset + 1],
                                 purpose, nowMs() });
    updateWaitFlags();
}

int SequencerController::findExpectedReply (const juce::uint8* payload, int length) const
{
    // The instrument need not echo the selectors: a song-mode reply answers the request of its
    // block code, any other reply a request of its type. Of several alike, one whose selectors the
    // reply echoes is taken, else the oldest.
    int oldestAlike = -1;
    for (size_t i = 0; i < expectedReplies.size(); ++i)
    {
        const auto& expected = expectedReplies[i];
        const bool songMode = SequencerBlocks::isSongMode (expected.type);
        if (length < replySelectorBytes (expected.type))
            continue;
        if (songMode && (int) SequencerBlocks::blockOfReply (expected.type, payload[0]) != expected.block)
            continue;
        const int offset = songMode ? 1 : 0;
        if (payload[offset] == expected.first && payload[offset + 1] == expected.second)
            return (int) i;
        if (oldestAlike < 0)
            oldestAlike = (int) i;
    }
    return oldestAlike;
}

bool SequencerController::isExpectedReply (const juce::uint8* payload, int length) const
{
    return payload != nullptr && findExpectedReply (payload, length) >= 0;
}

void SequencerController::forgetExpectedReplies (Purpose purpose)
{
    expectedReplies.erase (std::remove_if (expectedReplies.begin(), expectedReplies.end(),
                                           [purpose] (auto& e) { return e.purpose == purpose; }),
                           expectedReplies.end());
    updateWaitFlags();
}

void SequencerController::updateWaitFlags()
{
    // A request the device never answered stops holding the replies of other controllers back.
    const auto oldest = nowMs() - replyWaitMs;
    expectedReplies.erase (std::remove_if (expectedReplies.begin(), expectedReplies.end(),
                                           [oldest] (auto& e) { return e.purpose != Purpose::dump && e.sinceMs < oldest; }),
                           expectedReplies.end());

    isLoadingGlobalData = std::any_of (expectedReplies.begin(), expectedReplies.end(),
                                       [] (auto& e) { return e.purpose == Purpose::globalLoad; });
    isWaitingForData = ! expectedReplies.empty();
}

void SequencerController::receivedSequencerData (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    updateWaitFlags();
    const int index = payload != nullptr ? findExpectedReply (payload, length) : -1;
    if (index < 0)
        return;

    const auto expected = expectedReplies[(size_t) index];
    expectedReplies.erase (expectedReplies.begin() + index);
    updateWaitFlags();

    if (expected.purpose == Purpose::dump)
        dumpReceived (payload, length);
    else if (! isDumping)
        decodeReply (expected.type, payload, length);
}

//==============================================================================
void SequencerController::decodeReply (int type, const juce::uint8* payload, int length)
{
    switch (type)
    {
        case 0: receivedSequencerData00 (payload, length); return;
        case 1: receivedSequencerData01 (payload, length); return;
        case 3: receivedSequencerData03 (payload, length); return;
        case 11: receivedSequencerData11 (payload, length); return;
        // Bank, pattern, the packed length in two 7-bit parts and two zeros lead the image.
        case 2: applyType2Block (payload + juce::jmin (6, length), juce::jmax (0, length - 6)); return;
        case 6:
        {
            // The 48 cell bytes travel as 64: a shorter reply would be padded into a wrong pattern.
            if (length < SequencerData06::headerLength + SequencerData06::cellDataLength / 3 * 4)
                return;
            Bytes coded (payload + SequencerData06::headerLength, length - SequencerData06::headerLength), cells;
            applyType6Image (payload, fourBytesToThreeBytes (coded, cells));
            return;
        }
        default: break;
    }

    if (! SequencerBlocks::isSongMode (type) || length < 3)
        return;
    const auto image = unpackBlock (payload + 3, length - 3);
    applyBlock (type, (int) SequencerBlocks::blockOfReply (type, payload[0]), image.begin(), image.size());
}

void SequencerController::receivedSequencerData00 (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    applyNibbleImage (0, payload + juce::jmin (2, length), length - 2);
}

void SequencerController::receivedSequencerData01 (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    applyNibbleImage (1, payload + juce::jmin (2, length), length - 2);
}

void SequencerController::receivedSequencerData03 (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    applyNibbleImage (3, payload + juce::jmin (2, length), length - 2);
}

void SequencerController::receivedSequencerData11 (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (payload != nullptr)
        sequencerData11.setData (payload, length);
}

bool SequencerController::applyNibbleImage (int type, const juce::uint8* pairs, int length)
{
    if (pairs == nullptr || length < 2)
        return false;
    Bytes image;
    twoBytesToOneByte (Bytes (pairs, length), image);
    switch (type)
    {
        case 0: return sequencerData00.setData (image.begin(), image.size());
        case 1: return sequencerData01.setData (image.begin(), image.size());
        case 3: return sequencerData03.setData (image.begin(), image.size());
        default: return false;
    }
}

bool SequencerController::applyType2Block (const juce::uint8* coded, int length)
{
    const auto image = unpackHighFirst (coded, length, 400);
    return sequencerData02.setData (image.begin(), image.size());
}

bool SequencerController::applyType6Image (const juce::uint8* header, const Bytes& cells)
{
    // The whole reply or nothing: a short cell part leaves the header as it was too.
    if (cells.size() < SequencerData06::cellDataLength)
        return false;
    sequencerData06.setHeaderData (header, SequencerData06::headerLength);
    return sequencerData06.setData (cells.begin(), cells.size());
}

bool SequencerController::applyBlock (int type, int block, const juce::uint8* image, int length)
{
    const auto apply = [&] (auto& model)
    {
        switch ((Block) block)
        {
            case Block::global: return model.setGlobalData (image, length);
            case Block::song: return model.setSongData (image, length);
            case Block::pattern: return model.setPatternData (image, length);
            case Block::none: break;
        }
        return false;
    };

    bool applied = false;
    switch (type)
    {
        case 4: applied = apply (sequencerData04); break;
        case 5: applied = apply (sequencerData05); break;
        case 7: applied = apply (sequencerData07); break;
        case 8: applied = apply (sequencerData08); break;
        case 10: applied = apply (sequencerData10); break;
        case 12: applied = apply (sequencerData12); break;
        default: break;
    }
    if (applied && (Block) block == Block::global)
        typesWithGlobalBlock.addIfNotAlreadyThere (type);
    return applied;
}
