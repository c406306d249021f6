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

void GeneralController::onReceiveDumpDataFromDevice (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    dumpBuffer.clearQuick();
    appendMessage (dumpBuffer, message, length);
    sendChangeMessage();
}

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
