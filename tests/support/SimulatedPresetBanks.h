#pragma once

#include "support/SimulatedInstrument.h"

/** Teaches a simulated instrument the preset transfers of the global settings page, by model:

    - a YF-35 or KEM 350 keeps 400 presets: a read 77 low high is answered with 78 low high and
      the preset's bytes (a KEM 350 preset is a block packed 7-in-8 with its name at unpacked
      byte 150); a write 78 low high data stores the preset and is acknowledged with 01 00 00;
    - a HALDEN answers the program request 00 index with one program message (command 15, the
      index, its bytes), or command 10 and every program for index 32, and keeps the preset
      messages it is sent;
    - a MINDLO puts together the pieces of a voice bank (F0 43 ... F7) it is sent.

    Faults come from the instrument's own fault plans; these pick the replies of one preset:

        SimulatedPresetBanks banks (synth);
        banks.fill (3);
        banks.silence (7, 3);   // the first three reads of preset 7 go unanswered
        banks.delay (8, 400);   // preset 8 answers 400 ms late
        banks.refuseWrite (2);  // the second write is refused (status 01)
*/
class SimulatedPresetBanks
{
public:
    using Bytes = juce::Array<juce::uint8>;

    static constexpr int presetCount = 400;
    static constexpr int haldenPrograms = 32;

    explicit SimulatedPresetBanks (SimulatedInstrument& instrument);

    /** Gives every preset (and every HALDEN program) its own 7-bit contents, by seed. */
    void fill (int seed);
    Bytes preset (int index) const { return presets[(size_t) index]; }
    void setPreset (int index, const Bytes& contents) { presets[(size_t) index] = contents; }
    std::vector<Bytes> snapshot() const { return presets; }
    /** The message the instrument sends for a preset. */
    juce::MidiMessage presetMessage (int index) const;
    /** A KEM 350 preset block (unpacked) with this name at byte 150. */
    static Bytes kem350Block (const juce::String& name, int seed);

    void silence (int index, int times);
    void delay (int index, int milliseconds);
    /** The write of this number (counted from 1) is refused with status 01. */
    void refuseWrite (int number);
    /** The writes from this number on are not acknowledged. */
    void stopAcknowledgingAfter (int number) { acknowledgedWrites = number; }

    /** Preset indices asked for, in order, and the writes taken, in order. */
    std::vector<int> reads;
    std::vector<int> writes;

    Bytes program (int index) const { return programs[(size_t) index]; }
    std::vector<Bytes> haldenReceived;

    std::vector<Bytes> mindloBanks;
    int mindloPieces = 0;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    bool receivePreset (const juce::uint8* b, int size, std::vector<juce::MidiMessage>& replies);
    bool receiveHalden (const juce::uint8* b, int size, std::vector<juce::MidiMessage>& replies);
    bool receiveMindlo (const juce::uint8* b, int size);
    std::function<bool (const juce::MidiMessage&)> repliesFor (int index) const;

    SimulatedInstrument& instrument;
    std::vector<Bytes> presets;
    std::vector<Bytes> programs;
    Bytes mindloAssembling;
    int acknowledgedWrites = -1;
    juce::String deviceName;
};
