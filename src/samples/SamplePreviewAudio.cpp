/*
 * Connects a page's transport to its player and the player to the audio device, then opens a
 * stereo output. A failed open and a regular close share one teardown.
 */
#include "samples/SamplePreviewAudio.h"

#include "core/DialogSink.h"

namespace
{
void disconnect (juce::AudioDeviceManager& deviceManager, juce::AudioSourcePlayer& player, juce::ChangeListener& listener)
{
    // The listener leaves first, so the page does not hear of the teardown as a device change.
    deviceManager.removeChangeListener (&listener);
    player.setSource (nullptr);
    deviceManager.removeAudioCallback (&player);
}
} // namespace

bool SamplePreviewAudio::open (juce::AudioDeviceManager& deviceManager, juce::AudioSourcePlayer& player,
                               juce::AudioTransportSource& transport, juce::ChangeListener& listener)
{
    deviceManager.addAudioCallback (&player);
    player.setSource (&transport);
    deviceManager.addChangeListener (&listener);
    // No inputs, two outputs, no saved setup, and true to fall back to a default device.
    auto error = deviceManager.initialise (0, 2, nullptr, true);
    if (error.isEmpty() && deviceManager.getCurrentAudioDevice() == nullptr)
        error = "No audio output device is available.";
    if (error.isEmpty())
        return true;
    disconnect (deviceManager, player, listener);
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Audio Error", "Could not open audio output:\n" + error);
    return false;
}

void SamplePreviewAudio::close (juce::AudioDeviceManager& deviceManager, juce::AudioSourcePlayer& player, juce::ChangeListener& listener)
{
    disconnect (deviceManager, player, listener);
    deviceManager.closeAudioDevice();
}
