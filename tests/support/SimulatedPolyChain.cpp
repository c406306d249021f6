/*
 * Plays the poly-chain side of a simulated instrument: it logs the chain messages with their time,
 * keeps the settings they carry and returns them on request. Messages it does not claim go on to
 * the instrument, whose mode field it shares, so a mode set here shows in the instrument's next
 * mode reply.
 */
#include "support/SimulatedPolyChain.h"

#include "core/Scheduler.h"

namespace
{
constexpr int chainPackets[] = { 0x02, 0x03, 0x79, 0x7A, 0x7C, 0x7E };
} // namespace

SimulatedPolyChain::SimulatedPolyChain (SimulatedInstrument& synth) : instrument (synth)
{
    instrument.addHandler ([this] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& r) { return receive (m, r); });
}

bool SimulatedPolyChain::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const int packet = instrument.packetOf (message);
    if (std::find (std::begin (chainPackets), std::end (chainPackets), packet) == std::end (chainPackets))
        return false;

    const auto* b = message.getRawData();
    const int start = (instrument.getDevice().protocol >= 3 ? 8 : 7) + 1;
    // Leaves out the header and F7: an 11-byte frame with start 9 has a payload of one byte. jmax
    // keeps the length from going negative.
    const Bytes payload (b + start, juce::jmax (0, message.getRawDataSize() - start - 1));
    // Logged before the switch, so messages passed on by returning false are recorded too.
    log.push_back ({ packet, payload, Scheduler::get().getMillisecondCounter() });

    switch (packet)
    {
        case 0x02:
            return false; // the instrument's own mode reply
        case 0x03:
            // A reboot request (03 30) is the instrument's own business.
            if (payload.size() != 1 || (payload[0] != 0x00 && payload[0] != 0x20 && payload[0] != 0x21))
                return false;
            instrument.mode = payload[0];
            return true;
        case 0x7A:
            if (! payload.isEmpty())
                total = payload[0];
            return true;
        case 0x7C:
            // A shorter payload changes none of the three, but is still taken as handled.
            if (payload.size() >= 3)
                voiceMode = payload[0], monoIndex = payload[1], priority = payload[2];
            return true;
        case 0x7E:
        {
            Bytes settings { 0x00, (juce::uint8) total, (juce::uint8) voiceMode, (juce::uint8) monoIndex, (juce::uint8) priority };
            // Drops the last byte, the priority, leaving four of the five.
            if (shortSettingsReply)
                settings.removeRange (4, 1);
            replies.push_back (instrument.frame (0x7E, settings));
            return true;
        }
        default:
            return true; // 79: the set-up step has no answer
    }
}
