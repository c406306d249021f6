/*
 * Asks the instrument for pattern data and puts its replies into the models. A recall turns a
 * type's current selectors into one request, or three for a song-mode type, and queueRequests
 * sends them at once or leaves them in pendingRequests to go out at a pace. Each request is also
 * noted in expectedReplies, and receivedSequencerData uses that list to decide which type an
 * incoming payload belongs to. decodeReply then unpacks the payload and hands the image to the
 * model. While a dump runs, replies go to dumpReceived instead.
 */
#include "sequencer/SequencerController.h"

#include "core/CoreController.h"
#include "sequencer/SequencerBlocks.h"
#include "sequencer/SequencerModels.h"

namespace
{
using Block = SequencerBlocks::Block;
using Kind = SequencerModels::Kind;
using SequencerModels::withModel;

/** The order in which a song-mode type's blocks are asked for, and how far apart. */
struct SongModeRecall
{
    int type;
    Block order[3];
    // The wait before the first request and the wait between later ones. With a gapMs of 0,
    // queueRequests sends everything at once and doesn't look at firstDelayMs.
    int firstDelayMs, gapMs;
};

// The instrument takes the blocks of some types only this far apart; the others get theirs at once.
constexpr SongModeRecall songModeRecalls[] = {
    { 4, { Block::song, Block::pattern, Block::global }, 300, 300 },
    { 5, { Block::song, Block::pattern, Block::global }, 200, 200 },
    { 8, { Block::song, Block::pattern, Block::global }, 300, 300 },
    { 7, { Block::pattern, Block::song, Block::global }, 0, 0 },
    { 10, { Block::global, Block::song, Block::pattern }, 0, 0 },
    { 12, { Block::global, Block::song, Block::pattern }, 0, 200 },
};

const SongModeRecall* songModeRecallOf (int type)
{
    for (auto& recall : songModeRecalls)
        if (recall.type == type)
            return &recall;
    return nullptr;
}

SequencerController::Bytes selectors (int first, int second)
{
    return { (juce::uint8) first, (juce::uint8) second };
}

/** The two selector bytes of a single-image type's request: its bank or group, then its pattern. */
SequencerController::Bytes selectorsOf (const SequencerData00& model) { return selectors (model.bank, model.pattern); }
SequencerController::Bytes selectorsOf (const SequencerData02& model) { return selectors (model.bank, model.pattern); }
SequencerController::Bytes selectorsOf (const SequencerData01& model)
{
    // The section and the pattern share one byte, eight codes to a section: section 1, pattern 3
    // gives 11.
    return selectors (model.patternGroup, model.patternSection * 8 + model.pattern);
}
// Serves the models whose first selector is patternGroup. The plain overloads above win over this
// template on an exact match, so a model with a bank needs an overload of its own.
template <class Model>
SequencerController::Bytes selectorsOf (const Model& model)
{
    return selectors (model.patternGroup, model.pattern);
}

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

// The hold-off is shared by all types: within recallHoldOffMs of one recall, a recall of another
// type is dropped too, not postponed.
void SequencerController::recall (int type)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto now = nowMs();
    // Built before the hold-off is started, so a type that yields no request doesn't block the
    // next recall.
    const auto payloads = recallRequests (type);
    if (payloads.isEmpty() || (recallCarriedOut && now - lastRecallTimeMs < recallHoldOffMs))
        return;
    recallCarriedOut = true;
    lastRecallTimeMs = now;

    const auto* songMode = songModeRecallOf (type);
    queueRequests (type, payloads, songMode != nullptr ? songMode->firstDelayMs : 0, songMode != nullptr ? songMode->gapMs : 0);
}

// Builds the payloads from the selectors the model holds now: block code, song and pattern for
// each song-mode block, in table order, or else the two selector bytes alone. storePayloads also
// uses the first entry as the address of a single-image store, so a change here changes where
// those stores go.
juce::Array<SequencerController::Bytes> SequencerController::recallRequests (int type) const
{
    juce::Array<Bytes> payloads;
    if (const auto* songMode = songModeRecallOf (type))
    {
        withModel<Kind::songMode> (*this, type, [&] (auto& model)
        {
            for (auto block : songMode->order)
                payloads.add ({ SequencerBlocks::requestCode (type, block), (juce::uint8) model.song, (juce::uint8) model.pattern });
        });
        return payloads;
    }
    withModel<Kind::singleImage> (*this, type, [&] (auto& model) { payloads.add (selectorsOf (model)); });
    return payloads;
}

void SequencerController::queueRequests (int type, const juce::Array<Bytes>& payloads, int firstDelayMs, int gapMs)
{
    for (int i = 0; i < payloads.size(); ++i)
    {
        // Type 12 on an empty queue: the first request goes out now, the second finds the queue
        // empty and starts it 200 ms from now, and the third joins it. If older requests are still
        // queued, even the first lines up behind them. A gapMs of 0 bypasses the queue altogether.
        const bool sendsAtOnce = gapMs == 0 || (i == 0 && firstDelayMs == 0 && pendingRequests.empty());
        if (sendsAtOnce)
        {
            sendRequest (type, payloads[i], Purpose::recall);
            continue;
        }
        expectReply (type, payloads[i], Purpose::recall);
        // Only an empty queue gets a new start time and pace; requests that join a running queue
        // go at the pace already set.
        if (pendingRequests.empty())
        {
            nextPacedSendMs = nowMs() + (i == 0 ? firstDelayMs : gapMs);
            paceMs = gapMs;
        }
        // The finished message is stored, so choosing another song or pattern afterwards doesn't
        // alter what is asked for.
        pendingRequests.push_back (buildMessage (0x77, payloads[i]));
    }
    rearmTimer();
}

void SequencerController::sendRequest (int type, const Bytes& payload, Purpose purpose)
{
    // The expectation comes first, so that a reply finds its entry however soon it arrives.
    expectReply (type, payload, purpose);
    sendToDevice (0x77, payload);
}

//==============================================================================
void SequencerController::expectReply (int type, const Bytes& request, Purpose purpose)
{
    const bool songMode = SequencerBlocks::isSongMode (type);
    // A song-mode request leads with its block code, so its selectors start one byte later.
    const int offset = songMode ? 1 : 0;
    const auto block = songMode ? SequencerBlocks::blockOfRequest (type, request[0]) : Block::none;
    expectedReplies.push_back ({ type, (int) block, request[offset], request[offset + 1],
                                 purpose, nowMs() });
    updateWaitFlags();
}

// Returns an index into expectedReplies, or -1. With type-0 requests for (0, 1) and (0, 2)
// waiting, a reply that starts 0, 2 gives index 1 and one that starts 5, 5 gives index 0. The
// payload must not be null.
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

// Drops the expired requests first and then derives both flags from what is left, so it has to run
// after every change to expectedReplies.
void SequencerController::updateWaitFlags()
{
    // A request the device never answered stops holding the replies of other controllers back.
    const auto oldest = nowMs() - replyWaitMs;
    expectedReplies.erase (std::remove_if (expectedReplies.begin(), expectedReplies.end(),
                                           [oldest] (auto& e) { return e.sinceMs < oldest; }),
                           expectedReplies.end());

    isLoadingGlobalData = std::any_of (expectedReplies.begin(), expectedReplies.end(),
                                       [] (auto& e) { return e.purpose == Purpose::globalLoad; });
    // A dump also hears the replies that come when it asked for nothing, to refuse them.
    isWaitingForData = isDumping || ! expectedReplies.empty();
}

void SequencerController::receivedSequencerData (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    updateWaitFlags();
    if (payload == nullptr)
        return;
    // A dump judges every reply by the record it names; no model changes meanwhile.
    if (isDumping)
    {
        dumpReceived (payload, length);
        return;
    }
    const int index = findExpectedReply (payload, length);
    if (index < 0)
        return;

    // A copy, because the erase below would leave a reference dangling. The entry goes before
    // decoding, so one request lets in one reply, even if the model then refuses the image.
    const auto expected = expectedReplies[(size_t) index];
    expectedReplies.erase (expectedReplies.begin() + index);
    updateWaitFlags();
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

    // The block comes from the reply's own first byte, which findExpectedReply has already matched
    // to the request. The two selectors after it are skipped, so the image starts at byte 3.
    if (! SequencerBlocks::isSongMode (type) || length < 3)
        return;
    const auto image = unpackBlock (payload + 3, length - 3);
    applyBlock (type, (int) SequencerBlocks::blockOfReply (type, payload[0]), image.begin(), image.size());
}

// Cuts off the two selector bytes. For a shorter payload jmin keeps the pointer inside it, and
// applyNibbleImage refuses the zero or negative length.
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

// Joins each pair of coded bytes into one image byte, so a type-0 image of 131 bytes takes 262.
// The result is false when the input is too short, no single-image model is found or the model
// refuses the image.
bool SequencerController::applyNibbleImage (int type, const juce::uint8* pairs, int length)
{
    if (pairs == nullptr || length < 2)
        return false;
    Bytes image;
    twoBytesToOneByte (Bytes (pairs, length), image);
    bool applied = false;
    withModel<Kind::singleImage> (*this, type, [&] (auto& model) { applied = model.setData (image.begin(), image.size()); });
    return applied;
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
    withModel<Kind::songMode> (*this, type, [&] (auto& model) { applied = apply (model); });
    // A type is listed only once its model has accepted a global block; a refused image doesn't
    // count.
    if (applied && (Block) block == Block::global)
        typesWithGlobalBlock.addIfNotAlreadyThere (type);
    return applied;
}
