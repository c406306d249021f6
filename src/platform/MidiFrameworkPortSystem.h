#pragma once

#include "platform/MidiPortSystem.h"

/** The framework's MIDI ports: the ALSA sequencer on Linux, CoreMIDI on macOS. */
class MidiFrameworkPortSystem : public MidiPortSystem
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;
    /** ALSA identifiers are "client-port": the client is the device; other platforms give none. */
    juce::String getDevicePart (const juce::String& identifier) const override;

private:
    class FrameworkInput;
    class FrameworkOutput;
};
