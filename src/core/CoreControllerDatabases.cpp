#include "core/CoreController.h"

#include "devices/DatabaseCsvConverter.h"
#include "devices/UserSettings.h"
#include "platform/PlainFileName.h"
#include "platform/PlatformPaths.h"

namespace
{
juce::File databaseFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

/** Runs a conversion into the folder and records of the current device's cloud model. */
template <typename Conversion>
bool convertForCurrentDevice (CoreController& core, Conversion&& conversion)
{
    const auto cloudModel = core.getDeviceByName (core.currentDeviceName).cloudmodel;
    const auto folder = core.getConversionFolder (cloudModel);
    if (folder == juce::File())
        return false;
    UserSettings settings (core.appProperties);
    DatabaseCsvConverter converter (settings, cloudModel, folder);
    return conversion (converter);
}
} // namespace

bool CoreController::parseDatabaseKEM27 (const juce::String& databasePath)
{
    return convertForCurrentDevice (*this, [&] (DatabaseCsvConverter& converter)
    {
        return converter.convertKem27 (databaseFile (databasePath), modDestinationTitles, modSourceTitles);
    });
}

bool CoreController::parseDatabaseQVLO (const juce::String& databasePath)
{
    return convertForCurrentDevice (*this, [&] (DatabaseCsvConverter& converter)
    {
        return converter.convertGeneric (databaseFile (databasePath));
    });
}

bool CoreController::areDatabaseCsvArtifactsPresent (const juce::String& cloudModel, bool isKem27)
{
    UserSettings settings (appProperties);
    return DatabaseCsvConverter::areArtifactsPresent (settings, cloudModel, isKem27);
}

juce::File CoreController::getConversionFolder (const juce::String& cloudModel) const
{
    if (! PlainFileName::isPlain (cloudModel))
        return {};
    return PlainFileName::childOf (PlatformPaths::getApplicationDataFolder().getChildFile ("Voxmaranth"), cloudModel);
}
