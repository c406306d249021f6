#pragma once

#include "sequencer/PatternBankLayout.h"
#include "support/SimulatedInstrument.h"

/** Teaches a simulated instrument the step sequencer of one type: it answers pattern and block
    requests (77) from its pattern memory and acknowledges writes (78) into it, both as the
    hardware does, with the instrument's injected faults on the replies.

        SimulatedInstrument drums (rig.ports, core->getDeviceByName ("VX DRUM"));
        SimulatedSequencer sequencer (drums, 7);
        sequencer.fillMemory (1);
        drums.inject (SimulatedInstrument::Fault::drop, 1, 5); // the sixth reply is lost
        sequencer.injectRandomFaults ({ 7, 1, 1, 10, 10, 5500 }); // seed 7, faults on 2.2 % of requests

    The memory holds one entry per record of the type's bank layout, as the device keeps it: the
    bytes that a write carries after its selectors. Type 6 answers each group of four cell bytes
    in reverse order; family A answers with its own block codes (0x20, 0x10, 0x11).
*/
class SimulatedSequencer
{
public:
    using Bytes = juce::Array<juce::uint8>;

    SimulatedSequencer (SimulatedInstrument& instrument, int sequencerType);

    /** Gives every record 7-bit contents of its full length that differ from record to record and
        from seed to seed; plain records start with their own pattern group and pattern. */
    void fillMemory (int seed);
    /** Sets every record to zeros of its full length (plain records keep their selectors). */
    void clearMemory();

    /** The record of the bank layout at this position. */
    Bytes& record (int slotIndex) { return memory[(size_t) slotIndex]; }
    const std::vector<Bytes>& getMemory() const noexcept { return memory; }

    /** When false, replies name another pattern than the one asked for where a reply carries its
        selectors (bytes 0 and 1; after the block code, bytes 1 and 2), as some firmware does. */
    bool echoesSelectors = true;
    /** The status of the acknowledgements (0 accepted). */
    int writeStatus = 0;
    /** When false, writes are taken but not acknowledged. */
    bool acknowledgesWrites = true;

    /** Seeded random faults on the requests (77) it answers, each chance in per mille: the
        request is lost, or its reply is dropped, sent twice or sent up to longestDelayMs late. */
    struct RandomFaults
    {
        juce::int64 seed = 0;
        int lost = 0, dropped = 0, duplicated = 0, delayed = 0;
        int longestDelayMs = 0;
    };
    /** Draws the faults of the coming requests from this schedule; a schedule of zeros ends them. */
    void injectRandomFaults (const RandomFaults& schedule);
    /** The faults drawn since the schedule was injected. */
    struct DrawnFaults
    {
        int lost = 0, dropped = 0, duplicated = 0, delayed = 0;
        int longestDelayMs = 0;
    };
    DrawnFaults drawn;

    /** The data of the record at this position as a reply to its request carries it, without
        the reply's head (a plain record: the whole reply). */
    Bytes replyData (int slotIndex) const;

    int requestsAnswered = 0;
    int writesTaken = 0;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    /** The position in the layout that a request or write head names; -1 for none. */
    int slotFor (const juce::uint8* head, int size) const;
    Bytes replyFor (int slotIndex, const juce::uint8* requestHead) const;
    /** A selector byte of a reply: the request's, or another one. */
    juce::uint8 answeredSelector (juce::uint8 asked) const;
    /** Sends the reply with the fault the schedule draws for it; false when its request is lost. */
    bool answerUnderRandomFaults (const juce::MidiMessage& reply, std::vector<juce::MidiMessage>& replies);

    SimulatedInstrument& instrument;
    int type;
    const PatternBankLayout& layout;
    std::vector<Bytes> memory;
    RandomFaults randomFaults;
    juce::Random random;
};
