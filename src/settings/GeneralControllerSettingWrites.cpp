#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "devices/Tool.h"

namespace
{
constexpr int kem27ParameterCommand = 0x50;
constexpr int waveBlockPacket = 0x76;
constexpr int waveEntryCount = 20;

void sendToCurrentDevice (const juce::MidiMessage& message)
{
    if (! Zandorvik::Tool::isRefusedFrame (message))
        CoreController::getInstance()->sendMidiMessageNow (message);
}

juce::MidiMessage frameFor (const Zandorvik::Device& device, const GeneralController::Bytes& data, int pkt, int spkt)
{
    using namespace Zandorvik::Tool;
    const int m0 = modelByte (device, 0), m1 = modelByte (device, 1), m2 = modelByte (device, 2);
    return spkt == -1 ? buildSysexMessage_PKT (device.protocol, m0, m1, m2, data, pkt)
                      : buildSysexMessage_SPKT (device.protocol, m0, m1, m2, data, pkt, spkt);
}
} // namespace

void GeneralController::setOneParameter (int pkt, int spkt, Bytes data, juce::String)
{
    if (pkt == -1)
        return;
    auto* core = CoreController::getInstance();
    if (const auto* device = core->findCurrentDevice())
        sendToCurrentDevice (frameFor (*device, data, pkt, spkt));
}

void GeneralController::setKem27Parameter (int parameterId, int value)
{
    auto* core = CoreController::getInstance();
    const auto* device = core->findCurrentDevice();
    if (device == nullptr)
        return;
    const Bytes payload { 0x0A, 0x00,
                          (juce::uint8) (parameterId & 0x7F), (juce::uint8) ((parameterId >> 7) & 0x7F),
                          (juce::uint8) (value & 0x7F), (juce::uint8) ((value >> 7) & 0x7F),
                          (juce::uint8) ((value >> 14) & 0x7F), 0x00 };
    sendToCurrentDevice (frameFor (*device, payload, kem27ParameterCommand, -1));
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

juce::String GeneralController::getAtrophyNameByIndex (int index) const
{
    return juce::isPositiveAndBelow (index, atrophyNames.size()) ? atrophyNames[index] : juce::String();
}

void GeneralController::requestPresetFromHalden (int index)
{
    const Bytes payload { 0x00, (juce::uint8) (index & 0x7F) };
    sendToCurrentDevice (Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID (0x00, 0x01, 0x4C, payload));
}

// The model layouts and the transfers are written with the settings pages.
void GeneralController::readGlobalParameters() {}
void GeneralController::writeCsvValues() {}
void GeneralController::requestMiniPreset (bool) {}
void GeneralController::importMiniPreset() {}
void GeneralController::requestPelkMiniPreset (bool) {}
void GeneralController::importPelkMiniPreset() {}
void GeneralController::factoryMiniPreset (juce::String) {}
void GeneralController::restoreFactorySettings() {}
void GeneralController::receiveActivePreset() {}
void GeneralController::receiveAllPreset() {}
void GeneralController::receiveActivePattern() {}
void GeneralController::receiveAllPattern() {}
void GeneralController::sendActivePreset() {}
void GeneralController::sendAllPreset() {}
void GeneralController::sendActivePattern() {}
void GeneralController::sendAllPattern() {}
void GeneralController::receiveActivePreset_1() {}
void GeneralController::receiveAllPreset_1() {}
void GeneralController::sendActivePreset_1() {}
void GeneralController::sendAllPreset_1() {}
void GeneralController::uploadPresetToHalden() {}
void GeneralController::uploadPresetToMindlo() {}
void GeneralController::importPreset() {}
void GeneralController::exportPreset() {}
