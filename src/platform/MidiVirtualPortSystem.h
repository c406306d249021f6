#pragma once

#include "platform/MidiPortSystem.h"

/** In-process MIDI ports that tests create and remove at will.

    A port stands for one port of a device: the application reads what the device sends
    (`sendFromPort`) through an input opened on it, and the device gets what the application
    sends to an output opened on it (`setPortReceiver`). As with real ports, incoming messages
    reach the input's callback on a delivery thread of their own; `waitUntilDelivered` lets a
    test wait for them without sleeping. Identifiers of the form "client-port" carry their
    client number as the device part, as ALSA's do.
*/
class MidiVirtualPortSystem : public MidiPortSystem
{
public:
    MidiVirtualPortSystem();
    ~MidiVirtualPortSystem() override;

    /** Adds a port, listed as an input when readable and as an output when writable. */
    void addPort (const juce::MidiDeviceInfo& port, bool readable = true, bool writable = true);
    /** Removes the port: it leaves the lists, and handles opened on it go silent for good. */
    void removePort (const juce::String& identifier);
    bool hasPort (const juce::String& identifier) const;
    /** Lets opening the port fail, as when another application holds it. */
    void setOpenRefused (const juce::String& identifier, bool refused);

    /** A message from the port's device to the application; dropped unless a started input listens. */
    void sendFromPort (const juce::String& identifier, const juce::MidiMessage& message);
    /** Called on the sending thread with every message the application sends to the port. */
    void setPortReceiver (const juce::String& identifier, std::function<void (const juce::MidiMessage&)> receiver);

    /** Returns once every message sent from a port so far has been handed over (or dropped). */
    void waitUntilDelivered();

    bool isInputOpen (const juce::String& identifier) const;
    bool isOutputOpen (const juce::String& identifier) const;

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override;
    std::unique_ptr<Output> openOutput (const juce::String& identifier) override;
    juce::String getDevicePart (const juce::String& identifier) const override;

private:
    struct Port;
    struct State;
    class VirtualInput;
    class VirtualOutput;

    std::shared_ptr<State> state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiVirtualPortSystem)
};
