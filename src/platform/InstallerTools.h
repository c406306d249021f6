#pragma once

#include <juce_core/juce_core.h>

/** What installing an application from a disk image needs of the system. */
class InstallerTools
{
public:
    virtual ~InstallerTools() = default;
    /** Mounts the image; the tool's whole output, and whether it could be started. */
    virtual juce::String attach (const juce::String& imagePath, bool& started) = 0;
    /** The "*.app" folders directly inside the mounted volume, in listing order. */
    virtual juce::StringArray listApplications (const juce::String& mountPoint) = 0;
    /** Runs the script with administrator rights; true when it ended in time with code 0. */
    virtual bool runPrivilegedScript (const juce::String& script) = 0;
    virtual void detach (const juce::String& mountPoint) = 0;
};
