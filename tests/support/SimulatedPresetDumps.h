#pragma once

#include <map>
#include <vector>

#include "support/SimulatedInstrument.h"

/** Teaches a simulated instrument its preset and pattern dumps and its mini presets:
    - a dump request (a packet with its payload, as setDump names it) is answered with the
      messages given, one or several;
    - sent dumps (the dump packets 10 to 25, and the MICRO's 78 00 / 78 01) are taken and kept;
    - a standard mini-preset request (77 01 01 slot, or 77 01 0A index of an "All" run) is
      answered with messagesPerPreset messages 78 01, byte 12 the position of the last one;
      a Pelk request (77 01 selection 00) with pelkMessagesPerPreset messages per preset,
      byte 11 their count, ten presets for the selection equal to allPosition;
    - mini-preset imports (78 01) are kept with the clock's time and acknowledged with 01.

        SimulatedPresetDumps dumps (synth, false);
        dumps.setDump (0x00, { 0x10 }, { dumps.dumpMessage (0x10, { 1, 2 }), dumps.dumpMessage (0x12, {}) });
        dumps.goQuietAfter = 4;       // the next run stops after four messages
*/
class SimulatedPresetDumps
{
public:
    using Bytes = juce::Array<juce::uint8>;

    SimulatedPresetDumps (SimulatedInstrument& instrument, bool pelk);

    void setDump (int packet, const Bytes& payload, std::vector<juce::MidiMessage> messages);
    /** A message of the model with this packet byte and body. */
    juce::MidiMessage dumpMessage (int packet, const Bytes& body) const;

    /** A standard mini-preset message: 78 01, marker (01 one, 0A bulk), slot, last position, position, data. */
    Bytes miniPresetMessage (int marker, int slot, int lastPosition, int position) const;
    /** A Pelk message: 78 01, slot, message count, byte 12, data. */
    Bytes pelkMessage (int slot, int count, int byte12) const;

    int messagesPerPreset = 3;
    int pelkMessagesPerPreset = 2;
    int allPosition = 10;
    /** The next mini-preset answers stop after this many messages (-1: never). */
    int goQuietAfter = -1;

    struct Received
    {
        double time;
        Bytes message;
    };
    std::vector<Bytes> miniPresetRequests;
    std::vector<Received> imports;
    std::vector<Bytes> dumpsTaken;

private:
    bool receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies);
    void answerMiniPresetRequest (const Bytes& payload, std::vector<juce::MidiMessage>& replies);
    void reply (const Bytes& message, std::vector<juce::MidiMessage>& replies);

    SimulatedInstrument& instrument;
    bool pelk;
    std::map<std::vector<juce::uint8>, std::vector<juce::MidiMessage>> dumps;
};
