/*
 * Runs the installer with fake disk-image tools placed first on PATH and checks that it only
 * reports: the text names the image and the quoted target folder, no fake tool leaves its mark,
 * and no application appears in /Applications.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/AppImageInstaller.h"
#include "support/TempFolder.h"

TEST (AppImageInstaller, ReportsWhatItWouldInstallAndRunsNoDiskImageTool)
{
    TempFolder temp;
    const auto marker = temp.file ("ran");
    // Stand-ins for the disk-image tools: any call leaves a mark.
    for (auto* tool : { "hdiutil", "osascript" })
    {
        auto script = temp.write (juce::String ("bin/") + tool, "#!/bin/sh\ntouch '" + marker.getFullPathName() + "'\n");
        script.setExecutePermission (true);
    }
    const juce::String oldPath (std::getenv ("PATH"));
    // The old path stays behind the fakes, so the scripts' own touch is still found.
    setenv ("PATH", (temp.file ("bin").getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    const auto image = temp.write ("Voxmaranth 3.4.0.dmg", "image");
    const auto report = AppImageInstaller::install (image);
    // PATH belongs to the whole process, so it is put back before the checks.
    setenv ("PATH", oldPath.toRawUTF8(), 1);

    EXPECT_TRUE (report.contains (image.getFullPathName())) << report;
    EXPECT_TRUE (report.contains ("\"/Applications\"")) << report;
    EXPECT_FALSE (marker.exists()) << "a disk-image tool was run";
    EXPECT_FALSE (juce::File ("/Applications/Voxmaranth.app").exists());
}
