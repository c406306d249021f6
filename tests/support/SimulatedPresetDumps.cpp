/*
 * Answers dump and mini-preset requests with messages a test has prepared or sized, and records
 * what is sent to the instrument. Each message passes through a fixed series of checks in receive:
 * mini-preset request, prepared dump, mini-preset import, then plain dump. The first match wins,
 * so the order decides how overlapping packet bytes are treated. Mini-preset answers go out
 * through reply, which can cut a run short; prepared dumps and acknowledgements do not.
 */
#include "support/SimulatedPresetDumps.h"

#include "core/Scheduler.h"

namespace
{
constexpr juce::uint8 dumpPackets[] = { 0x10, 0x11, 0x12, 0x15, 0x16, 0x17, 0x20, 0x25 };

SimulatedPresetDumps::Bytes bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawDataSize() };
}
} // namespace

SimulatedPresetDumps::SimulatedPresetDumps (SimulatedInstrument& synth, bool isPelk) : instrument (synth), pelk (isPelk)
{
    instrument.addHandler ([this] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& r) { return receive (m, r); });
}

// The key is the packet byte followed by the whole payload, so a request must match exactly:
// packet 00 with payload 10 is found, but one extra payload byte is not. Setting the same key
// again replaces its messages.
void SimulatedPresetDumps::setDump (int packet, const Bytes& payload, std::vector<juce::MidiMessage> messages)
{
    std::vector<juce::uint8> key { (juce::uint8) packet };
    key.insert (key.end(), payload.begin(), payload.end());
    dumps[key] = std::move (messages);
}

juce::MidiMessage SimulatedPresetDumps::dumpMessage (int packet, const Bytes& body) const
{
    return instrument.frame (packet, body);
}

SimulatedPresetDumps::Bytes SimulatedPresetDumps::miniPresetMessage (int marker, int slot, int lastPosition, int position) const
{
    // The data byte depends on the slot, so a test can tell presets apart, and the remainder keeps
    // it within 7 bits: slot 50 gives 150 % 128 = 22.
    return bytesOf (instrument.frame (0x78, { 0x01, (juce::uint8) marker, (juce::uint8) slot, (juce::uint8) lastPosition,
                                             (juce::uint8) position, (juce::uint8) (slot * 3 % 128), 0x2A }));
}

SimulatedPresetDumps::Bytes SimulatedPresetDumps::pelkMessage (int slot, int count, int byte12) const
{
    return bytesOf (instrument.frame (0x78, { 0x01, (juce::uint8) slot, (juce::uint8) count, (juce::uint8) byte12,
                                             (juce::uint8) (slot * 5 % 128), 0x15 }));
}

bool SimulatedPresetDumps::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const int packet = instrument.packetOf (message);
    if (packet < 0)
        return false;
    // Index of the packet byte. The payload starts one byte later and leaves out the closing F7,
    // so a 13-byte message with the packet at 8 has 3 payload bytes.
    const int at = instrument.getDevice().protocol >= 3 ? 8 : 7;
    const auto bytes = bytesOf (message);
    const Bytes payload (bytes.begin() + at + 1, bytes.size() - at - 2);

    if (packet == 0x77 && payload.size() == 3 && payload[0] == 0x01)
    {
        miniPresetRequests.push_back (payload);
        answerMiniPresetRequest (payload, replies);
        return true;
    }

    std::vector<juce::uint8> key { (juce::uint8) packet };
    key.insert (key.end(), payload.begin(), payload.end());
    if (auto it = dumps.find (key); it != dumps.end())
    {
        replies.insert (replies.end(), it->second.begin(), it->second.end());
        return true;
    }

    // The length separates an import from a short 78 01 dump. With the packet at byte 8, three
    // payload bytes make 13 bytes and count as an import, while two make 12 and fall through to
    // the dump case.
    const bool miniPreset = packet == 0x78 && payload.size() > 1 && payload[0] == 0x01 && bytes.size() > 12;
    const bool microDump = packet == 0x78 && payload.size() > 0 && payload[0] <= 0x01 && ! miniPreset;
    if (miniPreset)
    {
        imports.push_back ({ Scheduler::get().getMillisecondCounter(), bytes });
        replies.push_back (instrument.frame (0x01, { 0x00, 0x00 }));
        return true;
    }
    if (microDump || std::find (std::begin (dumpPackets), std::end (dumpPackets), packet) != std::end (dumpPackets))
    {
        // Dumps are kept whole and get no acknowledgement, unlike imports.
        dumpsTaken.push_back (bytes);
        return true;
    }
    return false;
}

void SimulatedPresetDumps::reply (const Bytes& message, std::vector<juce::MidiMessage>& replies)
{
    // The count is shared by successive requests and stays at 0 until the test sets it again. With
    // 4 left and 3 messages per preset, the first request gets 3 messages, the second 1 and later
    // ones none.
    if (goQuietAfter == 0)
        return;
    if (goQuietAfter > 0)
        --goQuietAfter;
    replies.push_back (juce::MidiMessage (message.begin(), message.size()));
}

void SimulatedPresetDumps::answerMiniPresetRequest (const Bytes& payload, std::vector<juce::MidiMessage>& replies)
{
    if (pelk)
    {
        const int selection = payload[1];
        const bool all = selection == allPosition;
        // With two messages per preset, a request for all sends 20 messages, numbered preset by
        // preset; a single selection sends 2 and uses the selection as the slot.
        for (int preset = 0; preset < (all ? 10 : 1); ++preset)
            for (int m = 0; m < pelkMessagesPerPreset; ++m)
                reply (pelkMessage (all ? preset : selection, pelkMessagesPerPreset, m), replies);
        return;
    }
    const int marker = payload[1], slot = payload[2];
    for (int m = 0; m < messagesPerPreset; ++m)
        reply (miniPresetMessage (marker, slot, messagesPerPreset - 1, m), replies);
}
