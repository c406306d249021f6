#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "devices/Tool.h"
#include "devices/ToolPacking.h"

namespace
{
void appendMessage (GeneralController::Bytes& buffer, const juce::uint8* message, int length)
{
    if (message != nullptr && length > 0)
        buffer.addArray (message, length);
}
} // namespace

void GeneralController::onReceiveMiniPresetData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    takeMiniPresetMessage (message, length);
}

void GeneralController::onReceivePelkavorMiniPresetData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    takeMiniPresetMessage (message, length);
}

void GeneralController::expectMiniPresets (int presetCount)
{
    JUCE_ASSERT_MESSAGE_THREAD
    miniPresetMessagesExpected = juce::jlimit (0, maxMiniPresetsPerRequest, presetCount) * maxMessagesPerMiniPreset;
}

void GeneralController::takeMiniPresetMessage (const juce::uint8* message, int length)
{
    // The instrument may send these unasked, and keep sending: only what a request brings is kept.
    if (miniPresetMessagesExpected <= 0 || length > maxMiniPresetMessageBytes)
        return;
    --miniPresetMessagesExpected;
    appendMessage (saveBuffer, message, length);
    sendChangeMessage();
}

void GeneralController::requestMiniPreset (bool) {}
void GeneralController::importMiniPreset() {}
void GeneralController::requestPelkMiniPreset (bool) {}
void GeneralController::importPelkMiniPreset() {}
void GeneralController::factoryMiniPreset (juce::String) {}
