#pragma once

#include "support/SimulatedInstrument.h"

/** Teaches a simulated instrument the poly chain: it takes the chain commands (03 mode,
    79 set-up step, 7A device count, 7C voice mode, mono index and priority), enters the mode it
    is sent (so the built-in mode reply 02 -> 03 reports it), answers the settings query 7E with
    7E <any> total mode mono priority, and notes the time of every chain message it receives.

        SimulatedPolyChain chain (synth);
        chain.total = 4; chain.voiceMode = 3;
        ... click "Enable", rig.advance (1500) ...
        EXPECT_EQ (chain.log[2].atMs, 500.0);

    Faults on demand: the instrument's own (drop, delay, ...) hit its replies; shortSettingsReply
    leaves the priority byte out of the settings reply.
*/
class SimulatedPolyChain
{
public:
    using Bytes = juce::Array<juce::uint8>;

    /** One chain message received: its packet, its payload and the time on the test's clock. */
    struct Received
    {
        int packet;
        Bytes payload;
        double atMs;
    };

    explicit SimulatedPolyChain (SimulatedInstrument& instrument);

    // The chain settings it reports and that 7A and 7C change.
    int total = 2;
    int voiceMode = 1;
    int monoIndex = 0;
    int priority = 0;

    bool shortSettingsReply = false;

    std::vector<Received> log;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);

    SimulatedInstrument& instrument;
};
