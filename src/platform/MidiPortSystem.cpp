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

juce::String MidiPortSystem::clientPartOf (const juce::String& identifier)
{
    const auto dash = identifier.indexOfChar ('-');
    if (dash <= 0)
        return {};
    const auto client = identifier.substring (0, dash);
    const auto port = identifier.substring (dash + 1);
    const auto isNumber = [] (const juce::String& s) { return s.isNotEmpty() && s.containsOnly ("0123456789"); };
    return isNumber (client) && isNumber (port) ? client : juce::String();
}
