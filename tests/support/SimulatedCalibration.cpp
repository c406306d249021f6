#include "support/SimulatedCalibration.h"

namespace
{
const juce::uint8 lumoRHeader[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F };
constexpr int lumoRMessageSize = 11;
constexpr int coarseAmount = 20, fineAmount = 1;

struct LumoRNote
{
    int note;
    int trimChange;
};
const LumoRNote lumoRSteps[] = { { 0x35, coarseAmount }, { 0x30, -coarseAmount }, { 0x34, fineAmount }, { 0x32, -fineAmount } };
constexpr int storeNote = 0x31, exitNote = 0x3D, firstPointNote = 0x3C;
} // namespace

SimulatedCalibration::SimulatedCalibration (SimulatedInstrument& synth) : instrument (synth)
{
    instrument.addHandler ([this] (const juce::MidiMessage& m, std::vector<juce::MidiMessage>& r) { return receive (m, r); });
}

int SimulatedCalibration::trim (int channel, int point) const
{
    auto it = trims.find ({ channel, point });
    return it != trims.end() ? it->second : 0;
}

bool SimulatedCalibration::isCalibrating() const
{
    return instrument.getDevice().protocol == 0 ? lumoRState == 2 : instrument.mode == 0x10;
}

void SimulatedCalibration::step (int channel, int point, int amount)
{
    if (isCalibrating())
        trims[{ channel, point }] += amount;
}

bool SimulatedCalibration::receive (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    if (! message.isSysEx())
    {
        receiveNote (message);
        return true;
    }
    return instrument.getDevice().protocol == 0 ? receiveLumoR (message, replies) : receivePacket (message);
}

void SimulatedCalibration::receiveNote (const juce::MidiMessage& message)
{
    notes.push_back (message);
    if (! message.isNoteOn() || instrument.getDevice().protocol != 0)
        return;
    const int channel = message.getChannel() - 1;
    const int note = message.getNoteNumber();
    for (auto& s : lumoRSteps)
        if (note == s.note)
            step (channel, lumoRPoint, s.trimChange);
    if (note == storeNote && isCalibrating())
    {
        storedTrims = trims;
        ++storeCount;
    }
    if (note == exitNote)
        lumoRState = 1;
    if (note >= firstPointNote && (note - firstPointNote) % 2 == 0)
        lumoRPoint = (note - firstPointNote) / 2;
}

bool SimulatedCalibration::receiveLumoR (const juce::MidiMessage& message, std::vector<juce::MidiMessage>& replies)
{
    const auto* b = message.getRawData();
    if (message.getRawDataSize() != lumoRMessageSize || ! std::equal (lumoRHeader, lumoRHeader + sizeof (lumoRHeader), b))
        return false;
    const int command = b[6], argument = b[7];
    if (command == 0x0E && argument == 0x00 && ! ignoreEnterRequests)
    {
        lumoRState = 2;
        lumoRPoint = 0;
    }
    else if (command == 0x0F && argument == 0x00)
    {
        trims.clear();
        ++factoryRestores;
    }
    else if (command == 0x70 && argument == 0x01)
        replies.push_back (lumoRReport());
    else
        return false;
    return true;
}

juce::MidiMessage SimulatedCalibration::lumoRReport() const
{
    std::vector<juce::uint8> bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x7F, 0x71, 0x01, (juce::uint8) (lumoRState >> 8),
                                     (juce::uint8) (lumoRState & 0x7F), 0x00, 0x00, 0x00, (juce::uint8) lumoRPoint, 0xF7 };
    if (shortReports)
        bytes.erase (bytes.end() - 2);
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

bool SimulatedCalibration::receivePacket (const juce::MidiMessage& message)
{
    const int packet = instrument.packetOf (message);
    const int start = instrument.getDevice().protocol >= 3 ? 9 : 8;
    const auto* payload = message.getRawData() + start;
    const int size = message.getRawDataSize() - start - 1;

    if (packet == 0x03 && size == 1 && (payload[0] == 0x10 || payload[0] == 0x00))
    {
        if (payload[0] == 0x00 || ! ignoreEnterRequests)
            instrument.mode = payload[0];
        return true;
    }
    if (packet != 0x0D || size != 6)
        return false;

    const CvValue value { payload[0], payload[1], payload[2] | (payload[3] << 7) | (payload[4] << 14), payload[5] };
    cvValues.push_back (value);
    if (value.target == 0x40 && isCalibrating())
    {
        storedTrims = trims;
        ++storeCount;
    }
    else if (value.target == 0x20)
    {
        trims.clear();
        ++factoryRestores;
    }
    else if (value.target < 0x20 && (value.mode == 1 || value.mode == 2))
        step (value.target, value.point, value.mode == 1 ? value.amount : -value.amount);
    return true;
}
