/*
 * Reads and writes single settings through the file that the store hands out. Each access asks
 * store.open() afresh, which lets the store pick up changes on disk first, and copes with a null
 * result. A write sets the value in memory and then tells the store, which decides when it goes to
 * disk.
 */
#include "devices/UserSettings.h"

UserSettings::UserSettings (UserSettingsStore& s) : store (s)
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
    // The file's own timer: a batch still open two seconds after its last change may be written
    // before it ends.
    options.millisecondsBeforeSaving = 2000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

juce::String UserSettings::getString (const juce::String& key) const
{
    if (auto* file = store.open())
        return file->getValue (key, noValue);
    return noValue;
}

juce::String UserSettings::getStringOrEmpty (const juce::String& key) const
{
    auto value = getString (key);
    return value == noValue ? juce::String() : value;
}

bool UserSettings::getBool (const juce::String& key, bool fallback) const
{
    if (auto* file = store.open())
        return file->getBoolValue (key, fallback);
    return fallback;
}

void UserSettings::saveString (const juce::String& key, const juce::String& value)
{
    if (auto* file = store.open())
    {
        file->setValue (key, value);
        // Without this call the value would wait for that timer.
        store.changed();
    }
}

void UserSettings::saveBool (const juce::String& key, bool value)
{
    // getBoolValue reads the text as a number, so "true" would come back as false.
    saveString (key, value ? "1" : "0");
}
