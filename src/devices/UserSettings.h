#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The access layer of the user settings file.

    Every call opens the file, does its one read or write and closes it again, so each access
    sees what is on disk and every write is on disk when the call returns. Before the storage
    has been set up, reads give "no value" and writes do nothing.
*/
class UserSettings
{
public:
    static inline const juce::String noValue { "no value" };

    explicit UserSettings (juce::ApplicationProperties& properties);

    /** The options of the settings file "Voxmaranth.settings" in the given folder. */
    static juce::PropertiesFile::Options makeStorageOptions (const juce::File& settingsFolder);

    juce::String getString (const juce::String& key) const;
    void saveString (const juce::String& key, const juce::String& value);
    void saveBool (const juce::String& key, bool value);

    /** A stored boolean, or the fallback when the key is missing. */
    bool getBool (const juce::String& key, bool fallback) const;

    /** The stored text, or empty when it is missing ("no value" counts as missing). */
    juce::String getStringOrEmpty (const juce::String& key) const;

private:
    bool isStorageSet() const;

    juce::ApplicationProperties& properties;
};
