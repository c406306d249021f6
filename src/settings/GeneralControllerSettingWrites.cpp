#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "devices/Tool.h"

namespace
{
constexpr int waveBlockPacket = 0x76;
constexpr int waveEntryCount = 20;

} // namespace

void GeneralController::sendToCurrentDevice (const juce::MidiMessage& message)
{
    if (! Zandorvik::Tool::isRefusedFrame (message))
        CoreController::getInstance()->sendMidiMessageNow (message);
}

juce::MidiMessage GeneralController::frameForDevice (const Zandorvik::Device& device, const Bytes& data, int pkt, int spkt)
{
    using namespace Zandorvik::Tool;
    const int m0 = modelByte (device, 0), m1 = modelByte (device, 1), m2 = modelByte (device, 2);
    return spkt == -1 ? buildSysexMessage_PKT (device.protocol, m0, m1, m2, data, pkt)
                      : buildSysexMessage_SPKT (device.protocol, m0, m1, m2, data, pkt, spkt);
}

void GeneralController::setOneParameter (int pkt, int spkt, Bytes data, juce::String)
{
    if (pkt == -1)
        return;
    auto* core = CoreController::getInstance();
    if (const auto* device = core->findCurrentDevice())
        sendToCurrentDevice (frameForDevice (*device, data, pkt, spkt));
}

void GeneralController::setGlobalParametersWithIndex (int index, int value)
{
    while (entireData.size() < index + 1)
        entireData.add (0);
    if (index >= 0)
        entireData.set (index, value);
    sendChangeMessage();
    readGlobalParameters();
}

void GeneralController::saveCsvValue()
{
    if (csvWriteScheduled)
        return;
    csvWriteScheduled = true;
    std::weak_ptr<int> alive = lifetime;
    Scheduler::get().callAfterDelay (saveCoalesceMs, [this, alive]
                                     {
                                         if (alive.expired())
                                             return;
                                         csvWriteScheduled = false;
                                         writeCsvValues();
                                     });
}

void GeneralController::sendWaveGlobalParametersBlock()
{
    Bytes payload { ornaHead };
    int sum = 0;
    for (int i = 0; i < waveEntryCount; ++i)
    {
        const int entry = i < ornaValues.size() ? ornaValues[i] : 0;
        payload.add ((juce::uint8) (entry & 0x7F));
        sum += entry;
    }
    payload.add ((juce::uint8) (sum & 0x7F));
    setOneParameter (waveBlockPacket, -1, payload, {});
}

// The model layouts are written with the settings pages.
void GeneralController::writeCsvValues() {}
