/*
 * Plays the preset memory of an instrument, so a test can transfer presets without hardware. The
 * constructor registers one handler; each message it gets is routed by device name to the code for
 * that model, which logs it and appends any answer to replies. A return of false means the message
 * was not taken here. The fault helpers act on replies, not on stored presets, so reads and writes
 * still record the traffic. Presets are empty until they are filled, set or written.
 */
#include "support/SimulatedPresetBanks.h"

#include "devices/ToolPacking.h"

namespace
{
constexpr int presetNameOffset = 150;
constexpr int kem350BlockBytes = 200;

juce::MidiMessage sysex (const SimulatedPresetBanks::Bytes& bytes)
{
    return juce::MidiMessage (bytes.begin(), bytes.size());
}
} // namespace

SimulatedPresetBanks::SimulatedPresetBanks (SimulatedInstrument& synth)
    : instrument (synth), presets ((size_t) presetCount), programs ((size_t) haldenPrograms),
      deviceName (synth.getDevice().devicename)
{
    // The handler captures this, so the object must stay alive and in place while the instrument
    // can still call it.
    instrument.addHandler ([this] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& r) { return receive (m, r); });
}

SimulatedPresetBanks::Bytes SimulatedPresetBanks::kem350Block (const juce::String& name, int seed)
{
    juce::Random random (seed);
    Bytes block;
    while (block.size() < presetNameOffset)
        block.add ((juce::uint8) random.nextInt (256));
    for (auto c : name)
        block.add ((juce::uint8) c);
    // The name "P3-7" takes bytes 150 to 153 and leaves 46 bytes of padding. A name longer than 50
    // characters makes the block longer than 200 bytes.
    while (block.size() < kem350BlockBytes)
        block.add (0x80);
    return block;
}

void SimulatedPresetBanks::fill (int seed)
{
    juce::Random random (seed);
    for (int i = 0; i < presetCount; ++i)
    {
        const auto name = "P" + juce::String (seed) + "-" + juce::String (i);
        if (deviceName == "KEM 350")
        {
            // Seed 3 gives preset 7 the block seed 3007, so the presets of one fill draw different
            // bytes and the same fill can be repeated.
            const auto block = kem350Block (name, seed * 1000 + i);
            presets[(size_t) i] = Zandorvik::Tool::packBulkDumpDataKEM350 (block.begin(), block.size());
            continue;
        }
        Bytes contents;
        // Lengths run from 20 to 219 bytes. Values stay below 128 because a data byte inside a
        // sysex message must have its top bit clear.
        const int length = 20 + random.nextInt (200);
        while (contents.size() < length)
            contents.add ((juce::uint8) random.nextInt (128));
        presets[(size_t) i] = contents;
    }
    for (auto& p : programs)
    {
        p.clearQuick();
        for (int b = 0; b < 60; ++b)
            p.add ((juce::uint8) random.nextInt (128));
    }
}

juce::MidiMessage SimulatedPresetBanks::presetMessage (int index) const
{
    // The index travels as two 7-bit halves, low first: 300 becomes 44 and 2, and 44 + 128 * 2
    // gives 300 again.
    Bytes payload { (juce::uint8) (index & 0x7F), (juce::uint8) (index >> 7) };
    payload.addArray (presets[(size_t) index]);
    return instrument.frame (0x78, payload);
}

std::function<bool (const juce::MidiMessage&)> SimulatedPresetBanks::repliesFor (int index) const
{
    return [this, index] (const juce::MidiMessage& m)
    {
        const auto* b = m.getRawData();
        return instrument.packetOf (m) == 0x78 && m.getRawDataSize() > 11 && b[9] + 128 * b[10] == index;
    };
}

void SimulatedPresetBanks::silence (int index, int times)
{
    instrument.inject ({ SimulatedInstrument::Fault::drop, times, 0, 0, repliesFor (index) });
}

void SimulatedPresetBanks::delay (int index, int milliseconds)
{
    instrument.inject ({ SimulatedInstrument::Fault::delay, 1, 0, milliseconds, repliesFor (index) });
}

void SimulatedPresetBanks::refuseWrite (int number)
{
    // The third value passes over earlier acknowledgements, so refuseWrite (2) lets the first one
    // through.
    instrument.inject ({ SimulatedInstrument::Fault::nak, 1, number - 1, 0,
                         [this] (const juce::MidiMessage& m) { return instrument.packetOf (m) == 0x01; } });
}

bool SimulatedPresetBanks::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const auto* b = message.getRawData();
    const int size = message.getRawDataSize();
    if (deviceName == "YF-35" || deviceName == "KEM 350")
        return receivePreset (b, size, replies);
    if (deviceName == "HALDEN")
        return receiveHalden (b, size, replies);
    if (deviceName == "MINDLO_RLD")
        return receiveMindlo (b, size);
    return false;
}

bool SimulatedPresetBanks::receivePreset (const juce::uint8* b, int size, std::vector<juce::MidiMessage>& replies)
{
    const juce::MidiMessage message (b, size);
    const int packet = instrument.packetOf (message);
    if ((packet != 0x77 && packet != 0x78) || size < 12)
        return false;
    const int index = b[9] + 128 * b[10];
    if (index >= presetCount)
        return false; // the settings blocks

    if (packet == 0x77)
    {
        reads.push_back (index);
        replies.push_back (presetMessage (index));
        return true;
    }
    // The data lies between the 11 leading bytes and the closing F7. It is stored before any
    // acknowledgement, so an unacknowledged write still changes the preset.
    presets[(size_t) index] = Bytes (b + 11, size - 12);
    writes.push_back (index);
    // The count already includes this write: with a limit of 3, writes 1 and 2 are acknowledged
    // and the third is not. A negative limit acknowledges all.
    if (acknowledgedWrites < 0 || (int) writes.size() < acknowledgedWrites)
        replies.push_back (instrument.frame (0x01, { 0x00, 0x00 }));
    return true;
}

bool SimulatedPresetBanks::receiveHalden (const juce::uint8* b, int size, std::vector<juce::MidiMessage>& replies)
{
    const juce::MidiMessage message (b, size);
    const int packet = instrument.packetOf (message);
    if (packet == 0x00 && size == 10)
    {
        const int index = b[8];
        Bytes reply { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, (juce::uint8) (index == haldenPrograms ? 0x10 : 0x15) };
        // Each program is preceded by its number. With 60-byte programs, index 5 gives a 70-byte
        // message and index 32 one of 1961 bytes. A higher index is taken but gets no reply.
        for (int p = 0; p < haldenPrograms; ++p)
            if (index == haldenPrograms || p == index)
                reply.add ((juce::uint8) p), reply.addArray (programs[(size_t) p]);
        reply.add (0xF7);
        if (index <= haldenPrograms)
            replies.push_back (sysex (reply));
        return true;
    }
    const bool preset = packet == 0x10 || packet == 0x11 || packet == 0x12 || (packet >= 0x15 && packet <= 0x17);
    if (preset)
        haldenReceived.emplace_back (b, size);
    return preset;
}

bool SimulatedPresetBanks::receiveMindlo (const juce::uint8* b, int size)
{
    // Only the first piece has to begin with F0 43. While a bank is open, each further message is
    // appended whatever its first bytes are, until one ends in F7.
    const bool bankStart = size > 1 && b[0] == 0xF0 && b[1] == 0x43;
    if (! bankStart && mindloAssembling.isEmpty())
        return false;
    ++mindloPieces;
    mindloAssembling.addArray (b, size);
    if (b[size - 1] == 0xF7)
    {
        mindloBanks.push_back (mindloAssembling);
        mindloAssembling.clearQuick();
    }
    return true;
}
