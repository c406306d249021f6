#pragma once

#include "devices/UserSettingsStore.h"

/** The access layer of the user settings file.

    Reads are served from the store's copy of the file, which follows the file on disk; a write
    is on disk when the call returns, or at the end of the store's open batch. Before the
    storage has been set up, reads give "no value" and writes do nothing.
*/
class UserSettings
{
public:
    static inline const juce::String noValue { "no value" };

    explicit UserSettings (UserSettingsStore& store);

    /** The options of the settings file "Voxmaranth.settings" in the given folder. */
    static juce::PropertiesFile::Options makeStorageOptions (const juce::File& settingsFolder);

    juce::String getString (const juce::String& key) const;
    void saveString (const juce::String& key, const juce::String& value);
    void saveBool (const juce::String& key, bool value);

    /** A stored boolean, or the fallback when the key is missing. */
    bool getBool (const juce::String& key, bool fallback) const;

    /** The stored text, or empty when it is missing ("no value" counts as missing). */
    juce::String getStringOrEmpty (const juce::String& key) const;

    /** Saves made while the result lives go to disk in one write when it ends. */
    UserSettingsStore::ScopedBatch batch() { return UserSettingsStore::ScopedBatch (store); }

private:
    UserSettingsStore& store;
};
