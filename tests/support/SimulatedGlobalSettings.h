#pragma once

#include "support/SimulatedDumpFile.h"
#include "support/SimulatedInstrument.h"

/** Teaches a simulated instrument its global settings: it answers the entire-settings request
    (75 -> 76 with `settings`: the plain bytes, the VESKAR records or the ORNA head and values),
    the settings block reads of the protocol-5 models (77 74 03 and 77 7E 03 -> 78 with `settings`
    packed 7-in-8), takes their block writes (78, unpacked into `settings`) and the ORNA block
    (76, its checksum checked), keeps the "Globals" file in the dump-file store, and records each
    factory reset (7D).

        SimulatedGlobalSettings globals (synth, &files);
        globals.settings = block;                // what the next read answers
        globals.setGlobalsFile (unpackedBlock);  // the "Globals" file, as the instrument holds it
        ... edit and write ...
        EXPECT_EQ (globals.writtenGlobals(), expected);

    Faults are the instrument's (SimulatedInstrument::inject); replies pass them.
*/
class SimulatedGlobalSettings
{
public:
    using Bytes = juce::Array<juce::uint8>;

    /** `files` keeps the "Globals" file; none for the models that have no such file. */
    SimulatedGlobalSettings (SimulatedInstrument& instrument, SimulatedDumpFile* files = nullptr);

    /** The settings as the instrument holds them, unpacked. */
    Bytes settings;
    void setGlobalsFile (const Bytes& unpacked);
    /** The "Globals" file of the store, unpacked and cut to its declared size; empty when there is none. */
    Bytes writtenGlobals() const;
    juce::uint32 writtenGlobalsDeclaredSize() const;

    int readsAnswered = 0;
    int blockWrites = 0;
    /** False once an ORNA block arrived whose checksum did not match its values. */
    bool ornaChecksumsValid = true;
    /** The payload of every factory reset (7D) received, in order. */
    std::vector<Bytes> factoryResets;

    static Bytes packed (const Bytes& unpacked);
    static Bytes unpacked (const Bytes& packedBytes);

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    bool answerBlockRead (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies);
    bool takeBlockWrite (const juce::uint8* payload, int size, std::vector<juce::MidiMessage>& replies);
    void takeOrnaBlock (const juce::uint8* payload, int size);
    bool isOrna() const;

    SimulatedInstrument& instrument;
    SimulatedDumpFile* files;
};
