#pragma once

#include <juce_core/juce_core.h>

/** A value of the settings file as a second reader finds it on disk: "<no file>" when the file
    cannot be read, "<missing>" when the key is not there. */
inline juce::String settingOnDisk (const juce::File& settingsFile, const juce::String& key)
{
    auto xml = juce::parseXML (settingsFile);
    if (xml == nullptr)
        return "<no file>";
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == key)
            return value->getStringAttribute ("val");
    return "<missing>";
}
