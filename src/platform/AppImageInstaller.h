#pragma once

#include <juce_core/juce_core.h>

/** What this system offers for installing a downloaded application. */
namespace AppImageInstaller
{
    /** The folder applications are installed into. */
    juce::String targetFolder();

    /** Disk images can be mounted and their application installed here; elsewhere the verified
        package is only saved where the user chooses. */
    bool canInstallDiskImages();
}
