/*
 * Takes a disk image to an installed application in a fixed order: attach, list, copy with
 * privileges, detach. run() drives the steps through InstallerTools, and the other functions only
 * build or read text for it. The attach output yields the mount point, and the copy command is
 * quoted twice, first for the shell and then as an AppleScript literal. Once a mount point is
 * known, each return from run() comes after a detach.
 */
#include "update/DiskImageInstallation.h"

const juce::String DiskImageInstallation::openFailedText ("Could not open the downloaded update. Please try again.");
const juce::String DiskImageInstallation::noApplicationText ("The downloaded update did not contain an application. Please try again.");
const juce::String DiskImageInstallation::installFailedText (
    "The update could not be installed (authorization was cancelled or denied). Please try again.");

// Searches from the last line up. A line ending in "/Volumes/My Tool 2" gives that whole path,
// inner spaces kept; without a match the result is empty.
juce::String DiskImageInstallation::findMountPoint (const juce::String& attachOutput)
{
    const auto lines = juce::StringArray::fromLines (attachOutput);
    for (int i = lines.size(); --i >= 0;)
        if (const int at = lines[i].indexOf ("/Volumes/"); at >= 0)
            return lines[i].substring (at).trim();
    return {};
}

juce::String DiskImageInstallation::shellQuoted (const juce::String& path)
{
    // Inside single quotes nothing is special; a single quote itself closes, escapes and reopens.
    return "'" + path.replace ("'", "'\\''") + "'";
}

juce::String DiskImageInstallation::appleScriptLiteral (const juce::String& text)
{
    // Backslashes are doubled first; in the other order, the ones added before the quotes would be
    // doubled too.
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

juce::String DiskImageInstallation::installCommand (const juce::String& application, const juce::String& target)
{
    // If the final rename fails, the previous application is moved back, and the closing false
    // still makes the whole command report failure.
    const auto app = shellQuoted (application), dest = shellQuoted (target);
    const auto fresh = shellQuoted (target + ".installing"), previous = shellQuoted (target + ".previous");
    return "rm -rf " + fresh + " " + previous
         + " && cp -R " + app + " " + fresh
         + " && { [ ! -e " + dest + " ] || mv " + dest + " " + previous + "; }"
         + " && { mv " + fresh + " " + dest + " || { mv " + previous + " " + dest + "; false; }; }"
         + " && rm -rf " + previous;
}

juce::String DiskImageInstallation::privilegedScript (const juce::String& command)
{
    return "do shell script " + appleScriptLiteral (command) + " with administrator privileges";
}

DiskImageInstallation::Outcome DiskImageInstallation::run (InstallerTools& tools, const juce::String& imagePath,
                                                           const juce::String& applicationsFolder)
{
    bool started = false;
    const auto output = tools.attach (imagePath, started);
    const auto mountPoint = findMountPoint (started ? output : juce::String());
    if (mountPoint.isEmpty())
        return { openFailedText, {} };

    const auto applications = tools.listApplications (mountPoint);
    if (applications.isEmpty())
    {
        tools.detach (mountPoint);
        return { noApplicationText, {} };
    }

    const auto application = applications[0];
    // An application at /Volumes/Tool/Tool.app with the folder /Applications gives
    // /Applications/Tool.app.
    const auto target = applicationsFolder + "/" + application.fromLastOccurrenceOf ("/", false, false);
    const bool installed = tools.runPrivilegedScript (privilegedScript (installCommand (application, target)));
    tools.detach (mountPoint);
    if (! installed)
        return { installFailedText, {} };
    return { {}, target };
}
