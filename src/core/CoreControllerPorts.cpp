#include "core/CoreController.h"

#include "update/UpdateController.h"

namespace
{
juce::Array<juce::MidiDeviceInfo> keepKnownPorts (const juce::Array<juce::MidiDeviceInfo>& ports,
                                                  const juce::StringArray& knownPortNames)
{
    juce::Array<juce::MidiDeviceInfo> known;
    for (auto& port : ports)
        if (knownPortNames.contains (port.name) && ! known.contains (port))
            known.add (port);
    return known;
}

/** The product identifier after "PID_" (any case), or -1 when the identifier carries none. */
int productIdIn (const juce::String& identifier)
{
    const auto marker = identifier.toUpperCase().indexOf ("PID_");
    if (marker < 0)
        return -1;
    return identifier.substring (marker + 4, marker + 8).getHexValue32();
}
} // namespace

juce::Array<juce::MidiDeviceInfo> CoreController::getCurrentOutputDevice()
{
    return keepKnownPorts (MidiPortSystem::get().getAvailableOutputs(), knownPortNames);
}

juce::Array<juce::MidiDeviceInfo> CoreController::getCurrentInputDevice()
{
    return keepKnownPorts (MidiPortSystem::get().getAvailableInputs(), knownPortNames);
}

juce::String CoreController::resolveDeviceNameByPortInfo (const juce::String& portName, const juce::String& portIdentifier)
{
    juce::Array<const Zandorvik::Device*> candidates;
    for (auto& device : deviceList)
        if (device.devicename == portName || device.aliasname.contains (portName))
            candidates.add (&device);

    if (candidates.isEmpty())
        return portName;
    if (candidates.size() == 1)
        return candidates.getFirst()->devicename;

    // Several models share the port name: the product identifier tells them apart.
    const auto productId = productIdIn (portIdentifier);
    if (productId >= 0)
        for (auto* device : candidates)
            if (device->listpid.contains (productId))
                return device->devicename;

    for (auto* device : candidates)
        if (device->devicename == portName)
            return device->devicename;
    return candidates.getFirst()->devicename;
}

void CoreController::refreshMacDirectSendEndpoint (const juce::String&)
{
    // The direct route exists only with CoreMIDI. Without it the endpoint stays 0, and every
    // message takes the framework's output.
    directSendEndpoint = 0;
}

void CoreController::timerCallback()
{
    if (demoMode)
        return;

    if (! gatherBuffer.isEmpty())
    {
        stopTimer();
        for (const auto& message : gatherBuffer)
        {
            const auto* bytes = message.getRawData();
            const auto size = message.getRawDataSize();
            if (size > 0 && bytes[0] == 0xF0 && bytes[size - 1] == 0xF7)
                postToDispatch (message);
        }
        forgetGatheredReplies();
        startTimer (pollIntervalMs);
        return;
    }

    const auto inputs = getCurrentInputDevice();
    const auto outputs = getCurrentOutputDevice();

    if ((inputs.isEmpty() || outputs.isEmpty()) && (midiInput != nullptr || midiOutput != nullptr))
        disconnectMidiDevices();

    if (inputs.size() == outputs.size() && inputs.size() != lastPortCount)
    {
        lastPortCount = inputs.size();
        changeListenerCallback (this);
        return;
    }

    if (midiInput == nullptr || midiOutput == nullptr || reconnectPending)
        sendChangeMessage();

    // An instrument that restarts into its update mode is looked for again at every tick.
    if (updateController != nullptr && updateController->updating && updateController->updateState == 2
        && ! inputs.isEmpty())
        changeListenerCallback (this);

}
