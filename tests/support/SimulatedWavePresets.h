#pragma once

#include "support/SimulatedInstrument.h"

/** Teaches a simulated wavetable synthesizer its wave presets and sequences: two banks of 100
    records of each kind, answered to requests (74 05 / 74 0D) and replaced by sent records
    (74 06 / 74 0E), each sent record acknowledged (74 12, status 01 or the refusal status).

        SimulatedWavePresets presets (synth);
        presets.fill (3);
        presets.refuseRecord = 42; // the 43rd record sent is refused
*/
class SimulatedWavePresets
{
public:
    using Bytes = juce::Array<juce::uint8>;

    static constexpr int presetSize = 136;
    static constexpr int sequenceSize = 593;

    explicit SimulatedWavePresets (SimulatedInstrument& instrument);

    /** Gives every record its own name and contents, by seed. */
    void fill (int seed);
    /** The record as the instrument holds it, F0 to F7. */
    Bytes record (bool sequence, int bank, int number) const;
    /** A clean record of the instrument's form. */
    static Bytes makeRecord (bool sequence, int bank, int number, const juce::String& name, int seed);

    /** Records sent to it, in order. */
    int recordsTaken = 0;
    /** The number (from 0) of the sent record it refuses with status 00; -1 none. */
    int refuseRecord = -1;
    /** Answers stop after this many requests or records (-1 never). */
    int answerLimit = -1;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);

    SimulatedInstrument& instrument;
    std::map<std::tuple<bool, int, int>, Bytes> records;
    int answered = 0;
};
