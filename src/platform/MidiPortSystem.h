#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** The MIDI ports of the system: listing, opening, sending and receiving.

    The application uses the framework's ports; tests install in-process virtual ports.
    An opened input hands complete messages to its callback on an input thread of its own.
*/
class MidiPortSystem
{
public:
    /** An opened input port: delivers nothing before start(), after stop() or once deleted. */
    class Input
    {
    public:
        virtual ~Input() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
        virtual juce::MidiDeviceInfo getDeviceInfo() const = 0;
    };

    /** An opened output port. */
    class Output
    {
    public:
        virtual ~Output() = default;
        /** Sends one complete message at once. */
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
        virtual juce::MidiDeviceInfo getDeviceInfo() const = 0;
    };

    virtual ~MidiPortSystem() = default;

    /** The ports the application can read, in the system's order. */
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    /** The ports the application can send to, in the system's order. */
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;

    /** Opens an input by identifier with its callback (not owned); null when it does not open. */
    virtual std::unique_ptr<Input> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) = 0;
    /** Opens an output by identifier; null when it does not open. */
    virtual std::unique_ptr<Output> openOutput (const juce::String& identifier) = 0;

    /** The part of a port identifier that names its device, shared by the device's input and
        output ports; empty when the platform's identifiers carry none. */
    virtual juce::String getDevicePart (const juce::String& identifier) const = 0;

    /** The input that belongs to an output: of the inputs whose name is wanted, the last one on
        the output's device when the identifiers tell the device (so that two units of one model
        are never paired crosswise), else the last one; -1 when no name is wanted. */
    int findInputFor (const juce::MidiDeviceInfo& output, const juce::Array<juce::MidiDeviceInfo>& inputs,
                      const std::function<bool (const juce::String& name)>& isWanted) const;

    /** The ports in use: the installed ones, else the framework's. */
    static MidiPortSystem& get();

    /** Installs a port system (not owned); nullptr returns to the framework's ports. */
    static void install (MidiPortSystem* system);

    /** The client number of an identifier of the form "client-port" (ALSA's), else empty. */
    static juce::String clientPartOf (const juce::String& identifier);
};
