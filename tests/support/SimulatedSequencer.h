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

    int requestsAnswered = 0;
    int writesTaken = 0;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    /** The position in the layout that a request or write head names; -1 for none. */
    int slotFor (const juce::uint8* head, int size) const;
    Bytes replyFor (int slotIndex, const juce::uint8* requestHead) const;
    /** A selector byte of a reply: the request's, or another one. */
    juce::uint8 answeredSelector (juce::uint8 asked) const;

    SimulatedInstrument& instrument;
    int type;
    const PatternBankLayout& layout;
    std::vector<Bytes> memory;
};
