#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** The audio output through which the sample pages preview a sample: the device, the player
    that feeds it and the transport that plays the sample, opened at the first preview. */
namespace SamplePreviewAudio
{
/** Connects player and transport and opens the default output; listener hears of device
    changes. With no output (the framework reports no error then and opens nothing) or an error,
    says so in an "Audio Error" box, undoes the connection and returns false. */
bool open (juce::AudioDeviceManager& deviceManager, juce::AudioSourcePlayer& player,
           juce::AudioTransportSource& transport, juce::ChangeListener& listener);
/** Undoes what open did and closes the device. */
void close (juce::AudioDeviceManager& deviceManager, juce::AudioSourcePlayer& player, juce::ChangeListener& listener);
} // namespace SamplePreviewAudio
