/*
 * Hands out the installed port system or, with none installed, one framework instance built on
 * first use; it also pairs an output with its input by comparing the device parts of their
 * identifiers.
 */
#include "platform/MidiPortSystem.h"

#include "platform/MidiFrameworkPortSystem.h"

namespace
{
std::atomic<MidiPortSystem*> installedSystem { nullptr };
}

MidiPortSystem& MidiPortSystem::get()
{
    if (auto* system = installedSystem.load())
        return *system;
    static MidiFrameworkPortSystem frameworkPorts;
    return frameworkPorts;
}

void MidiPortSystem::install (MidiPortSystem* system)
{
    installedSystem = system;
}

int MidiPortSystem::findInputFor (const juce::MidiDeviceInfo& output, const juce::Array<juce::MidiDeviceInfo>& inputs,
                                  const std::function<bool (const juce::String& name)>& isWanted) const
{
    const auto device = getDevicePart (output.identifier);
    int lastWanted = -1, lastOnDevice = -1;
    for (int i = 0; i < inputs.size(); ++i)
    {
        if (! isWanted (inputs[i].name))
            continue;
        lastWanted = i;
        if (device.isNotEmpty() && getDevicePart (inputs[i].identifier) == device)
            lastOnDevice = i;
    }
    // An output 20-0 with the wanted inputs 20-0 and 24-0 gives lastOnDevice 0 and lastWanted 1,
    // so 0 is returned; an output without a device part can only get lastWanted.
    return lastOnDevice >= 0 ? lastOnDevice : lastWanted;
}

juce::String MidiPortSystem::clientPartOf (const juce::String& identifier)
{
    const auto dash = identifier.indexOfChar ('-');
    // A dash at index 0 leaves no client. 20-0 gives 20, while 20-0-1 gives nothing because its
    // port part is 0-1.
    if (dash <= 0)
        return {};
    const auto client = identifier.substring (0, dash);
    const auto port = identifier.substring (dash + 1);
    const auto isNumber = [] (const juce::String& s) { return s.isNotEmpty() && s.containsOnly ("0123456789"); };
    return isNumber (client) && isNumber (port) ? client : juce::String();
}
