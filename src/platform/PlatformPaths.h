#pragma once

#include <juce_core/juce_core.h>

/** Where the application finds its resources and keeps the user's files.

    On macOS these are the bundle's "Contents/Resources", "~/Library/Application Support/Zandorvik"
    and the user's Library folder; on Linux the folder of the executable, $XDG_CONFIG_HOME/Zandorvik
    (default ~/.config) and $XDG_DATA_HOME (default ~/.local/share).
*/
class PlatformPaths
{
public:
    /** The folder that holds the shipped resources. */
    static juce::File getResourcesFolder();

    /** The device registry: one model folder per sub-folder. */
    static juce::File getDevicesFolder();

    /** The folder of the user settings file "Voxmaranth.settings". */
    static juce::File getUserSettingsFolder();

    /** The user's application-data folder; converted tables go to its "Voxmaranth/<cloudmodel>". */
    static juce::File getApplicationDataFolder();

    /** The user's desktop, where file dialogs open first; the home folder on an account without one. */
    static juce::File getDesktopFolder();

private:
    static juce::File fromXdgVariable (const char* variable, const char* fallbackBelowHome);
};
