#include "wavetables/WavetableController.h"

namespace
{
constexpr int firstNamedSlot = 32;
constexpr int namedSlotCount = 96;
constexpr int nameSize = 16;
constexpr int namesStart = 11;
constexpr int minimumReplyLength = namesStart + namedSlotCount * nameSize + 2; // 1549

juce::String slotName (const juce::uint8* bytes)
{
    juce::String text;
    for (int i = 0; i < nameSize; ++i)
        text += (bytes[i] == 0x00 || bytes[i] == 0x7F) ? juce::String ("-") : juce::String::charToString ((juce::juce_wchar) bytes[i]);
    text = text.trim();
    return text == juce::String::repeatedString ("-", nameSize) ? juce::String ("[EMPTY]") : text.removeCharacters ("-");
}
} // namespace

WavetableController::WavetableController()
{
    destinationNames.addArray ({ "WT Listen Buffer", "TR Listen Buffer" });
    for (int slot = firstNamedSlot; slot < 128; ++slot)
        destinationNames.add ((slot < 64 ? "TR-" : "WT-") + juce::String (slot));
    slotLabels = destinationNames;
    slotLabels.set (0, {});
    slotLabels.set (1, {});
}

WavetableController::~WavetableController()
{
    stopTimer();
}

void WavetableController::onReceivedWaveSlotsName (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message != nullptr && length >= minimumReplyLength)
    {
        for (int k = 0; k < namedSlotCount; ++k)
        {
            const auto text = slotLabels[k + 2] + ":" + slotName (message + namesStart + nameSize * k);
            if (k + 2 < destinationNames.size())
                destinationNames.set (k + 2, text);
            else
                destinationNames.add (text);
        }
    }
    sendChangeMessage();
}

void WavetableController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
}
