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

void GeneralController::onReceivePresetDataHALDEN (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    saveBuffer.clearQuick();
    appendMessage (saveBuffer, message, length);
    sendChangeMessage();
}

void GeneralController::requestPresetFromHalden (int index)
{
    const Bytes payload { 0x00, (juce::uint8) (index & 0x7F) };
    sendToCurrentDevice (Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID (0x00, 0x01, 0x4C, payload));
}

void GeneralController::uploadPresetToHalden() {}
void GeneralController::uploadPresetToMindlo() {}
