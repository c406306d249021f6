#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "devices/Tool.h"
#include "devices/ToolPacking.h"

namespace
{
constexpr int presetNameOffset = 150;

void appendMessage (GeneralController::Bytes& buffer, const juce::uint8* message, int length)
{
    if (message != nullptr && length > 0)
        buffer.addArray (message, length);
}
} // namespace

void GeneralController::onReceivePresetDataKEM350 (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The preset data starts after the two preset-number bytes at 9 and 10.
    if (message == nullptr || length <= 12)
        return;
    if (exporting)
    {
        appendMessage (saveBuffer, message, length);
        sendChangeMessage();
        return;
    }

    currentPresetData = Zandorvik::Tool::unpackBulkDumpDataKEM350 (message + 11, length - 12);
    if (currentPresetData.size() < presetNameOffset)
        return;

    juce::String name;
    for (int i = presetNameOffset; i < currentPresetData.size(); ++i)
        if (const auto c = currentPresetData[i]; c != 0x80 && c != '\r' && c != '\n')
            name += juce::String::charToString ((juce::juce_wchar) c);
    currentPresetName = name;
    sendChangeMessage();
}

void GeneralController::onReceivePresetDataYF35 (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! exporting)
        return;
    appendMessage (saveBuffer, message, length);
    sendChangeMessage();
}

void GeneralController::importPreset() {}
void GeneralController::exportPreset() {}
