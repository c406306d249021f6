#include "settings/PolychainController.h"

#include "core/CoreController.h"
#include "devices/ToolSysex.h"

PolychainController::PolychainController (Zandorvik::Function&)
    : voiceModeList ({ "Poly", "Mono", "Unison-2" }),
      priorityList ({ "Low", "High", "Last" }),
      voiceModeNames ({ { 1, "Poly" }, { 2, "Unison" }, { 3, "Mono" }, { 4, "Unison-2" } })
{
    voiceModeName = voiceModeList[0];
    if (CoreController::getInstance()->currentDeviceName == "5-QT")
        voiceModeList = { "Poly", "Mono", "Unison" };
    rebuildDeviceList();
    rebuildMonoList();
}

PolychainController::~PolychainController() = default;

juce::StringArray PolychainController::countList (int first, int last, int step)
{
    juce::StringArray list;
    for (int n = first; n <= last; n += step)
        list.add (juce::String::formatted ("  %d", n));
    return list;
}

void PolychainController::rebuildDeviceList()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (voiceModeName == "Unison-2")
        deviceCountList = countList (2, 16, 2);
    else if (voiceModeName == "Unison")
        deviceCountList = countList (1, 16, 1);
    else
        deviceCountList = countList (2, 16, 1);

    if (totalDeviceIndex >= deviceCountList.size())
        totalDeviceIndex = 0;
    if (voiceModeName == "Mono")
        rebuildMonoList();
}

void PolychainController::rebuildMonoList()
{
    JUCE_ASSERT_MESSAGE_THREAD
    monoIndexList = countList (1, totalDeviceIndex + 2, 1);
    if (monoIndex >= monoIndexList.size())
        monoIndex = 0;
    sendChangeMessage();
}

void PolychainController::send (int packet)
{
    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_PKTWithNoValue (device.protocol, modelByte (device, 0),
                                                                modelByte (device, 1), modelByte (device, 2), packet));
}

void PolychainController::queryDeviceMode()
{
    JUCE_ASSERT_MESSAGE_THREAD
    send (0x02);
    awaitingMode = true;
}

void PolychainController::queryPolyChain()
{
    JUCE_ASSERT_MESSAGE_THREAD
    send (0x7E);
    awaitingSettings = true;
}

void PolychainController::updateOperationMode (int mode)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingMode = false;
    if (mode != 0x21 && mode != 0x20 && mode != 0x00)
        return;

    chainEnabled = mode != 0x00;
    commandPending = false;
    settingsReady = mode != 0x00;
    if (mode == 0x21)
        sendChangeMessage();
    else
        queryPolyChain();
}

void PolychainController::updatePolyChain (int total, int voiceMode, int reportedMonoIndex, int reportedPriority)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingSettings = false;
    voiceModeIndex = 0;
    const auto code = voiceModeNames.find (voiceMode);
    voiceModeName = code != voiceModeNames.end() ? code->second : juce::String();
    voiceModeIndex = juce::jmax (0, voiceModeList.indexOf (voiceModeName));

    // Unison-2 counts pairs of units.
    const bool pairs = voiceMode == 4;
    deviceCountList = pairs ? countList (2, 16, 2) : (voiceModeName == "Unison" ? countList (1, 16, 1) : countList (2, 16, 1));
    if (const int match = deviceCountList.indexOf (juce::String::formatted ("  %d", pairs ? 2 * total : total)); match >= 0)
        totalDeviceIndex = match;

    if (voiceModeName == "Mono")
    {
        monoIndexList = countList (1, total, 1);
        monoIndex = juce::jmax (0, monoIndexList.indexOf (juce::String::formatted ("  %d", reportedMonoIndex)));
    }

    priority = reportedPriority;
    settingsReady = true;
    sendChangeMessage();
}
