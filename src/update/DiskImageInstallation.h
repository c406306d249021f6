#pragma once

#include "platform/InstallerTools.h"

/** Installs an application from a downloaded disk image: mount it, find the application on the
    volume, copy it into the applications folder with the administrator's approval, unmount.

    The steps run on a background thread; what touches the system is behind InstallerTools. */
class DiskImageInstallation
{
public:
    struct Outcome
    {
        /** Empty after a successful installation. */
        juce::String error;
        /** The installed application, after success. */
        juce::String installedPath;
    };

    static const juce::String openFailedText;
    static const juce::String noApplicationText;
    static const juce::String installFailedText;

    /** Runs every step with these tools, installing into the folder (normally "/Applications"). */
    static Outcome run (InstallerTools& tools, const juce::String& imagePath, const juce::String& applicationsFolder);

    /** The mount point: the last output line holding "/Volumes/", from there to its end, trimmed. */
    static juce::String findMountPoint (const juce::String& attachOutput);
    /** The path as one shell word whatever it holds, quotes included. */
    static juce::String shellQuoted (const juce::String& path);
    /** The text as an AppleScript string literal. */
    static juce::String appleScriptLiteral (const juce::String& text);
    /** The shell command that puts the application at the target. The new copy is made beside
        the target and swapped in by renames, so a failed copy leaves the installed one alone. */
    static juce::String installCommand (const juce::String& application, const juce::String& target);
    /** The script that runs the command with administrator privileges. */
    static juce::String privilegedScript (const juce::String& command);
};
