/*
 * Holds one byte image per pattern, song or global slot of a sequencer layout and serves reads and
 * writes from it. An incoming message is matched to a slot by its leading bytes; a read builds a
 * reply in the layout's record form, and a write replaces the image. Read replies can pass through
 * a seeded random fault schedule, while write acknowledgements bypass it. The entries of memory
 * run parallel to layout.slots, so one index serves both.
 */
#include "support/SimulatedSequencer.h"

namespace
{
using Block = SequencerBlocks::Block;

juce::uint8 replyCode (int type, Block block)
{
    if (! SequencerBlocks::isFamilyA (type))
        return SequencerBlocks::requestCode (type, block);
    // Indexed by the value of Block, so the order here must follow that enum.
    constexpr juce::uint8 familyA[] = { 0x20, 0x10, 0x11 };
    return familyA[(int) block];
}
} // namespace

// The type must be one PatternBankLayout::forType has a layout for, since the result is
// dereferenced here. Memory is set up before the handler is added, so each slot has an image when
// the first message arrives.
SimulatedSequencer::SimulatedSequencer (SimulatedInstrument& target, int sequencerType)
    : instrument (target), type (sequencerType), layout (*PatternBankLayout::forType (sequencerType))
{
    clearMemory();
    instrument.addHandler ([this] (auto& message, auto& replies) { return receive (message, replies); });
}

void SimulatedSequencer::fillMemory (int seed)
{
    for (size_t i = 0; i < layout.slots.size(); ++i)
    {
        auto& slot = layout.slots[i];
        auto& data = memory[i];
        data.resize (slot.length);
        // Gives repeatable 7-bit contents that vary with seed, slot and position: seed 3, slot 2,
        // byte 10 gives 111 + 22 + 50 + 1 = 184, masked to 56. Without k >> 3 the sequence would
        // repeat every 128 bytes.
        for (int k = 0; k < slot.length; ++k)
            data.set (k, (juce::uint8) ((seed * 37 + (int) i * 11 + k * 5 + (k >> 3)) & 0x7F));
        if (layout.form == PatternBankLayout::RecordForm::plain)
        {
            // In the plain form the first two bytes of the image are the slot's own selectors,
            // which replyFor sends as the header, so they must replace the generated values.
            data.set (0, (juce::uint8) slot.first);
            data.set (1, (juce::uint8) slot.second);
        }
        // Selector records are nibble pairs.
        if (layout.form == PatternBankLayout::RecordForm::selector)
            for (int k = 0; k < slot.length; ++k)
                data.set (k, (juce::uint8) (data[k] & 0x0F));
    }
}

void SimulatedSequencer::clearMemory()
{
    memory.assign (layout.slots.size(), {});
    for (size_t i = 0; i < layout.slots.size(); ++i)
    {
        memory[i].insertMultiple (0, 0, layout.slots[i].length);
        if (layout.form == PatternBankLayout::RecordForm::plain)
        {
            memory[i].set (0, (juce::uint8) layout.slots[i].first);
            memory[i].set (1, (juce::uint8) layout.slots[i].second);
        }
    }
}

bool SimulatedSequencer::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const int packet = instrument.packetOf (message);
    if (packet != 0x77 && packet != 0x78)
        return false;

    const int start = instrument.getDevice().protocol >= 3 ? 9 : 8;
    const auto* payload = message.getRawData() + start;
    const int size = message.getRawDataSize() - start - 1;
    const int slotIndex = slotFor (payload, size);
    if (slotIndex < 0)
        return false;

    if (packet == 0x77)
    {
        // A request that the schedule loses is not counted. One whose reply is dropped is counted,
        // because the instrument did answer it.
        if (answerUnderRandomFaults (instrument.frame (0x78, replyFor (slotIndex, payload)), replies))
            ++requestsAnswered;
        return true;
    }

    // A plain image includes its two selector bytes, so nothing is cut off; in the other forms the
    // head is removed and replyFor adds it again.
    const int head = layout.form == PatternBankLayout::RecordForm::plain ? 0 : layout.replyHeadLength();
    auto& data = memory[(size_t) slotIndex];
    // The image takes the length of the write and is stored whatever writeStatus says.
    data = Bytes (payload + head, size - head);
    ++writesTaken;
    if (acknowledgesWrites)
        replies.push_back (instrument.frame (0x01, { 0x00, (juce::uint8) writeStatus }));
    return true;
}

int SimulatedSequencer::slotFor (const juce::uint8* head, int size) const
{
    const bool blocks = layout.form == PatternBankLayout::RecordForm::block;
    // The block form needs a block code and two selectors, the others just the two selectors.
    // Anything shorter matches no slot.
    if (size < (blocks ? 3 : 2))
        return -1;
    const auto block = blocks ? SequencerBlocks::blockOfRequest (type, head[0]) : Block::pattern;
    const int first = blocks ? head[1] : head[0];
    const int second = blocks ? head[2] : head[1];

    for (size_t i = 0; i < layout.slots.size(); ++i)
    {
        auto& slot = layout.slots[i];
        if (slot.block != block)
            continue;
        // The global block answers whatever the selectors say, a song by its number alone.
        if (block == Block::global || (block == Block::song && slot.first == first)
            || (block == Block::pattern && slot.first == first && slot.second == second))
            return (int) i;
    }
    return -1;
}

SimulatedSequencer::Bytes SimulatedSequencer::replyFor (int slotIndex, const juce::uint8* requestHead) const
{
    const auto& slot = layout.slots[(size_t) slotIndex];
    const auto& data = memory[(size_t) slotIndex];
    Bytes reply;
    // The selector and block forms take their head from the request, while the plain form takes it
    // from the stored image.
    switch (layout.form)
    {
        case PatternBankLayout::RecordForm::selector:
            reply.addArray ({ answeredSelector (requestHead[0]), answeredSelector (requestHead[1]) });
            reply.addArray (data);
            break;
        case PatternBankLayout::RecordForm::plain:
            reply.addArray (data);
            // The pattern's own header leads the image.
            reply.set (0, answeredSelector (reply[0]));
            reply.set (1, answeredSelector (reply[1]));
            if (type == 6)
                for (int i = 5; i + 3 < reply.size(); i += 4)
                    std::reverse (reply.begin() + i, reply.begin() + i + 4);
            break;
        case PatternBankLayout::RecordForm::block:
            reply.addArray ({ replyCode (type, slot.block), answeredSelector (requestHead[1]), answeredSelector (requestHead[2]) });
            reply.addArray (data);
            break;
    }
    return reply;
}

juce::uint8 SimulatedSequencer::answeredSelector (juce::uint8 asked) const
{
    // When echoing is off, the answer differs from any 7-bit selector asked for: 5 becomes 47, and
    // 96 becomes 138, masked to 10.
    return echoesSelectors ? asked : (juce::uint8) ((asked + 0x2A) & 0x7F);
}

void SimulatedSequencer::injectRandomFaults (const RandomFaults& schedule)
{
    randomFaults = schedule;
    // Restarting the generator and the tallies together makes a run repeatable: the same seed and
    // the same order of requests draw the same faults.
    random.setSeed (schedule.seed);
    drawn = {};
}

bool SimulatedSequencer::answerUnderRandomFaults (const juce::MidiMessage& reply, std::vector<juce::MidiMessage>& replies)
{
    using Fault = SimulatedInstrument::Fault;
    const auto& f = randomFaults;
    // With no faults planned, no random number is drawn.
    if (f.lost + f.dropped + f.duplicated + f.delayed == 0)
    {
        replies.push_back (reply);
        return true;
    }

    const int roll = random.nextInt (1000);
    if (roll < f.lost)
    {
        ++drawn.lost;
        return false;
    }
    // Rates are in thousandths, and the limits add up, so their order matters and the first match
    // wins. With lost 10, dropped 20, duplicated 30 and delayed 40, rolls 0 to 9 are lost, 10 to
    // 29 dropped, 30 to 59 duplicated, 60 to 99 delayed, and the rest pass unchanged.
    const struct
    {
        Fault fault;
        int below;
        int* count;
    } draws[] = { { Fault::drop, f.lost + f.dropped, &drawn.dropped },
                  { Fault::duplicate, f.lost + f.dropped + f.duplicated, &drawn.duplicated },
                  { Fault::delay, f.lost + f.dropped + f.duplicated + f.delayed, &drawn.delayed } };
    for (auto& draw : draws)
        if (roll < draw.below)
        {
            // A delay is between 1 and longestDelayMs; jmax keeps the bound of nextInt above zero,
            // so a longest delay of 0 still gives 1 ms.
            const int delayMs = draw.fault == Fault::delay ? 1 + random.nextInt (juce::jmax (1, f.longestDelayMs)) : 0;
            ++*draw.count;
            drawn.longestDelayMs = juce::jmax (drawn.longestDelayMs, delayMs);
            instrument.replyWith (reply, { draw.fault, 1, 0, delayMs });
            return true;
        }
    replies.push_back (reply);
    return true;
}

SimulatedSequencer::Bytes SimulatedSequencer::replyData (int slotIndex) const
{
    // Runs the layout's own request through replyFor, so the result has the same byte order as a
    // real reply, including the type 6 reversal, but without its head and without any faults.
    const auto request = layout.requestPayload (layout.slots[(size_t) slotIndex]);
    const auto reply = replyFor (slotIndex, request.begin());
    return Bytes (reply.begin() + layout.replyHeadLength(), reply.size() - layout.replyHeadLength());
}
