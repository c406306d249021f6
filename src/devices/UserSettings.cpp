#include "devices/UserSettings.h"

UserSettings::UserSettings (juce::ApplicationProperties& p) : properties (p)
{
}

juce::PropertiesFile::Options UserSettings::makeStorageOptions (const juce::File& settingsFolder)
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Voxmaranth";
    options.filenameSuffix = ".settings";
   #if JUCE_MAC
    juce::ignoreUnused (settingsFolder);
    options.folderName = "Zandorvik";
   #else
    // An absolute folder takes the place of the platform's default location.
    options.folderName = settingsFolder.getFullPathName();
   #endif
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 2000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

bool UserSettings::isStorageSet() const
{
    return properties.getStorageParameters().applicationName.isNotEmpty();
}

juce::String UserSettings::getString (const juce::String& key) const
{
    if (! isStorageSet())
        return noValue;
    juce::String value = noValue;
    if (auto* file = properties.getUserSettings())
        value = file->getValue (key, noValue);
    properties.closeFiles();
    return value;
}

juce::String UserSettings::getStringOrEmpty (const juce::String& key) const
{
    auto value = getString (key);
    return value == noValue ? juce::String() : value;
}

bool UserSettings::getBool (const juce::String& key, bool fallback) const
{
    if (! isStorageSet())
        return fallback;
    bool value = fallback;
    if (auto* file = properties.getUserSettings())
        value = file->getBoolValue (key, fallback);
    properties.closeFiles();
    return value;
}

void UserSettings::saveString (const juce::String& key, const juce::String& value)
{
    if (! isStorageSet())
        return;
    if (auto* file = properties.getUserSettings())
    {
        file->setValue (key, value);
        file->saveIfNeeded();
    }
    properties.closeFiles();
}

void UserSettings::saveBool (const juce::String& key, bool value)
{
    saveString (key, value ? "1" : "0");
}
