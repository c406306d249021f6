/*
 * Works out the folders for resources and user files, by platform at compile time. On Linux the
 * user folders go through fromXdgVariable, which prefers the environment over a default below the
 * home folder.
 */
#include "platform/PlatformPaths.h"

juce::File PlatformPaths::getResourcesFolder()
{
    auto executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
   #if JUCE_MAC
    // The executable sits in Contents/MacOS, so two steps up lead to Contents.
    return executable.getParentDirectory().getParentDirectory().getChildFile ("Resources");
   #else
    return executable.getParentDirectory();
   #endif
}

juce::File PlatformPaths::getDevicesFolder()
{
    return getResourcesFolder().getChildFile ("Devices");
}

juce::File PlatformPaths::getUserSettingsFolder()
{
   #if JUCE_MAC
    return juce::File ("~/Library/Application Support/Zandorvik");
   #else
    return fromXdgVariable ("XDG_CONFIG_HOME", ".config").getChildFile ("Zandorvik");
   #endif
}

juce::File PlatformPaths::getApplicationDataFolder()
{
   #if JUCE_MAC
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
   #else
    // Returns the shared data folder itself, without adding an application folder as the settings
    // path does.
    return fromXdgVariable ("XDG_DATA_HOME", ".local/share");
   #endif
}

juce::File PlatformPaths::getDesktopFolder()
{
    // A dialog started in a folder that does not exist offers the folder's name as the file name.
    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    return desktop.isDirectory() ? desktop : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

juce::File PlatformPaths::fromXdgVariable (const char* variable, const char* fallbackBelowHome)
{
    // An unset variable gives an empty value, which is not an absolute path and so leads to the
    // fallback. With XDG_CONFIG_HOME set to /cfg, settings go to /cfg/Zandorvik.
    auto value = juce::SystemStats::getEnvironmentVariable (variable, {});
    // The XDG rules ignore relative paths.
    if (juce::File::isAbsolutePath (value))
        return juce::File (value);
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (fallbackBelowHome);
}
