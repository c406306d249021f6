#pragma once

#include <juce_core/juce_core.h>

/** Installs a downloaded application image into the system's application folder.

    The disk-image tools exist only on macOS; on other systems nothing is mounted, copied
    or run: the installer reports what it would have installed and where. */
namespace AppImageInstaller
{
    /** The folder the application is installed into. */
    juce::String targetFolder();

    /** Installs the image, or on a system without the tools only describes the installation.
        Returns the text to show the user; empty after a real installation. */
    juce::String install (const juce::File& image);
}
