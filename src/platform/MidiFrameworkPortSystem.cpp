#include "platform/MidiFrameworkPortSystem.h"

#include "platform/MidiAlsaErrors.h"

class MidiFrameworkPortSystem::FrameworkInput : public MidiPortSystem::Input
{
public:
    explicit FrameworkInput (std::unique_ptr<juce::MidiInput> in) : input (std::move (in)) {}
    ~FrameworkInput() override { input->stop(); }

    void start() override { input->start(); }
    void stop() override { input->stop(); }
    juce::MidiDeviceInfo getDeviceInfo() const override { return input->getDeviceInfo(); }

private:
    std::unique_ptr<juce::MidiInput> input;
};

class MidiFrameworkPortSystem::FrameworkOutput : public MidiPortSystem::Output
{
public:
    explicit FrameworkOutput (std::unique_ptr<juce::MidiOutput> out) : output (std::move (out)) {}

    void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }
    juce::MidiDeviceInfo getDeviceInfo() const override { return output->getDeviceInfo(); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};

// Every listing and opening opens the sequencer anew; without one, ALSA would complain on
// stderr at each poll.
juce::Array<juce::MidiDeviceInfo> MidiFrameworkPortSystem::getAvailableInputs()
{
    MidiAlsaErrors::silence();
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> MidiFrameworkPortSystem::getAvailableOutputs()
{
    MidiAlsaErrors::silence();
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiPortSystem::Input> MidiFrameworkPortSystem::openInput (const juce::String& identifier,
                                                                          juce::MidiInputCallback& callback)
{
    MidiAlsaErrors::silence();
    if (auto input = juce::MidiInput::openDevice (identifier, &callback))
        return std::make_unique<FrameworkInput> (std::move (input));
    return nullptr;
}

std::unique_ptr<MidiPortSystem::Output> MidiFrameworkPortSystem::openOutput (const juce::String& identifier)
{
    MidiAlsaErrors::silence();
    if (auto output = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<FrameworkOutput> (std::move (output));
    return nullptr;
}

juce::String MidiFrameworkPortSystem::getDevicePart (const juce::String& identifier) const
{
   #if JUCE_LINUX
    return clientPartOf (identifier);
   #else
    juce::ignoreUnused (identifier);
    return {};
   #endif
}
