#pragma once

#include <map>

#include "support/SimulatedInstrument.h"

/** Teaches a simulated instrument the calibration of its CV outputs, in the protocol of its model.

    Packet protocol: operation mode 03 10 enters calibration (the mode query 02 then reports 10),
    03 00 leaves it; a CV value 0D moves the trim of a channel's point up (mode 1) or down (mode 2)
    by its 21-bit amount, target 40 stores the trims and target 20 restores the factory ones.
    Lumo R (protocol 0): F0 00 3B 6E 00 7F 0E 00 00 00 F7 enters calibration, 0F restores the
    factory trims, 70 01 asks for the report 71 01 (state in bytes 8 and 9, point in byte 13);
    note pairs on the channel's MIDI channel step the trim (35/30 coarse, 34/32 fine), store (31),
    leave (3D) or select point n (3C + 2n).

        SimulatedCalibration calibration (synth);
        calibration.ignoreEnterRequests = true;     // the instrument stays in its normal mode
        calibration.shortReports = true;            // Lumo R reports one byte short
        EXPECT_EQ (calibration.trim (0, 1), 20);
*/
class SimulatedCalibration
{
public:
    using Bytes = SimulatedInstrument::Bytes;

    explicit SimulatedCalibration (SimulatedInstrument& instrument);

    struct CvValue
    {
        int target, point, amount, mode;
        bool operator== (const CvValue& other) const
        {
            return target == other.target && point == other.point && amount == other.amount && mode == other.mode;
        }
    };

    /** The trim of a channel's point, in steps from the factory calibration. */
    int trim (int channel, int point) const;
    bool isCalibrating() const;

    /** Every CV value received, decoded. */
    std::vector<CvValue> cvValues;
    /** Every note message received (note-ons and note-offs), as sent. */
    std::vector<juce::MidiMessage> notes;
    int storeCount = 0;
    int factoryRestores = 0;
    /** Lumo R: the point the instrument calibrates. */
    int lumoRPoint = 0;
    /** Lumo R state of the report: 2 calibrating, 1 idle. */
    int lumoRState = 1;

    // Faults on demand
    /** Requests to enter calibration change nothing. */
    bool ignoreEnterRequests = false;
    /** Lumo R reports are 14 bytes long. */
    bool shortReports = false;

    /** The Lumo R report for the current state and point. */
    juce::MidiMessage lumoRReport() const;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    bool receiveLumoR (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    bool receivePacket (const juce::MidiMessage& message);
    void receiveNote (const juce::MidiMessage& message);
    void step (int channel, int point, int amount);

    SimulatedInstrument& instrument;
    /** Trims by (channel, point). */
    std::map<std::pair<int, int>, int> trims, storedTrims;
};
