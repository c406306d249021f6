#include "core/CoreController.h"

#include "devices/UserSettings.h"

juce::String CoreController::getStringFromAppProperties (const juce::String& key)
{
    return UserSettings (appProperties).getString (key);
}

void CoreController::saveStringToAppProperties (const juce::String& key, const juce::String& value)
{
    UserSettings (appProperties).saveString (key, value);
}

void CoreController::saveBoolToAppProperties (const juce::String& key, bool value)
{
    UserSettings (appProperties).saveBool (key, value);
}

void CoreController::setLastPath (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return;
    const juce::File folder (path);
    if (! folder.isDirectory())
        return;
    const auto fullPath = folder.getFullPathName();
    if (fullPath == lastPath)
        return;
    lastPath = fullPath;
    saveStringToAppProperties ("lastPath", fullPath);
}

juce::String CoreController::resolveCsvFilePath (const juce::String& tableName, const juce::String& fallbackPath)
{
    auto name = tableName.trim();
    if (name.endsWithIgnoreCase (".csv"))
        name = name.upToLastOccurrenceOf (".", false, false);

    const auto cloudModel = getDeviceByName (currentDeviceName).cloudmodel;
    if (cloudModel.isNotEmpty() && name.isNotEmpty())
    {
        const auto recorded = UserSettings (appProperties).getStringOrEmpty (cloudModel + "_" + name);
        if (recorded.isNotEmpty() && juce::File::isAbsolutePath (recorded) && juce::File (recorded).existsAsFile())
            return juce::File (recorded).getFullPathName();
    }

    if (fallbackPath.isEmpty())
        return {};
    return juce::File::getCurrentWorkingDirectory().getChildFile (fallbackPath).getFullPathName();
}
