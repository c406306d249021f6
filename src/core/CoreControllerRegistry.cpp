#include "core/CoreController.h"

#include "cloud/KelvorinthCloud.h"
#include "core/DialogSink.h"
#include "core/InternalFileLoader.h"
#include "core/UARTMonitor.h"
#include "devices/MasterDataTree.h"
#include "devices/RegistryLoader.h"
#include "devices/UserSettings.h"
#include "platform/PlatformPaths.h"

void CoreController::initialize()
{
    initialize (PlatformPaths::getDevicesFolder(), PlatformPaths::getUserSettingsFolder());
}

void CoreController::initialize (const juce::File& devicesFolder, const juce::File& settingsFolder)
{
    lastPath = PlatformPaths::getDesktopFolder().getFullPathName();

    RegistryContents contents;
    if (! RegistryLoader::loadRegistryFolder (devicesFolder, contents))
    {
        showMissingDeviceFilesWarning();
        return;
    }

    deviceList.addArray (contents.devices);
    if (deviceList.isEmpty())
        showMissingDeviceFilesWarning();

    knownPortNames.addArray (RegistryLoader::buildKnownPortNames (deviceList));
    if (! masterData.isValid())
        masterData = juce::ValueTree (MasterDataTree::rootType);
    for (auto& node : contents.deviceNodes)
        masterData.appendChild (node.createCopy(), nullptr);

    auto monitor = std::make_unique<UARTMonitor>();
    monitor->setWatchedDevices (RegistryLoader::buildSerialEntries (deviceList));
    monitor->addChangeListener (this);
    uartMonitor = std::move (monitor);

    cloudClient = std::make_unique<KelvorinthCloud>();
    cloudClient->addChangeListener (this);

    internalFileLoader = std::make_unique<InternalFileLoader>();
    internalFileLoader->addChangeListener (this);

    appProperties.setStorageParameters (UserSettings::makeStorageOptions (settingsFolder));

    const auto storedPath = getStringFromAppProperties ("lastPath");
    if ((storedPath.startsWith ("/") || storedPath.startsWith ("~")) && juce::File (storedPath).isDirectory())
        lastPath = storedPath;

    registryLoaded = true;
}

void CoreController::showMissingDeviceFilesWarning()
{
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Missing Device Files",
                             "Voxmaranth could not find or load its device configuration files, so no devices "
                             "can be recognized. Please reinstall Voxmaranth to restore them.");
}

Zandorvik::Device CoreController::getDeviceByName (juce::String name)
{
    for (auto& device : deviceList)
        if (device.devicename == name)
            return device;
    for (auto& device : deviceList)
        if (device.aliasname.contains (name))
            return device;
    return {};
}

juce::StringArray CoreController::getFunctionNamesByDeviceName (juce::String deviceName)
{
    juce::StringArray names;
    for (auto& function : getDeviceByName (deviceName).functions)
        names.add (function.name);
    return names;
}

std::optional<Zandorvik::Function> CoreController::getOneFunctionByDeviceName (juce::String deviceName, juce::String functionName)
{
    if (const auto* function = findFunction (deviceName, functionName))
        return *function;
    return std::nullopt;
}

Zandorvik::Function* CoreController::findFunction (const juce::String& deviceName, const juce::String& functionName)
{
    auto findIn = [&] (auto matchesDevice) -> Zandorvik::Function*
    {
        for (auto& device : deviceList)
            if (matchesDevice (device))
                for (auto& function : device.functions)
                    if (function.name == functionName)
                        return &function;
        return nullptr;
    };

    if (auto* f = findIn ([&] (const Zandorvik::Device& d) { return d.devicename == deviceName; }))
        return f;
    return findIn ([&] (const Zandorvik::Device& d) { return d.aliasname.contains (deviceName); });
}

bool CoreController::isDrumMachine (const juce::String& deviceName)
{
    return deviceName == "VX DRUM" || deviceName == "QDR" || deviceName == "XT-318";
}

juce::StringArray CoreController::getSupportedDevicesImagePath()
{
    juce::StringArray paths;
    if (! registryLoaded)
        return paths;
    for (auto& device : deviceList)
        if (device.introimg.isNotEmpty())
            paths.add (device.introimg);
    return paths;
}
