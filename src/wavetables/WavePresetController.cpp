#include "wavetables/WavePresetController.h"

namespace
{
constexpr int modeSending = 1;
constexpr int modeReceiving = 2;
constexpr int ackStatusIndex = 12;
} // namespace

WavePresetController::WavePresetController() = default;

WavePresetController::~WavePresetController()
{
    stopTimer();
}

void WavePresetController::onReceivedWavePreset (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (transferMode != modeReceiving || message == nullptr || length <= 0)
        return;
    stopTimer();
    receivedData.append (message, (size_t) length);
    sendChangeMessage();
}

void WavePresetController::onReceivedWavePresetACK (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (transferMode != modeSending)
        return;
    const bool taken = message != nullptr && length > ackStatusIndex && message[ackStatusIndex] == 0x01;
    if (! taken)
    {
        stopTimer();
        transferMode = 0;
    }
    sendChangeMessage();
}

void WavePresetController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
}
