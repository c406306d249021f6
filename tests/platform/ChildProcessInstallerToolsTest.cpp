/*
 * Drives the installer tools against small shell scripts that write their arguments to a log and
 * answer with a chosen output and exit code. The logs then show which commands were run, in what
 * order and how the arguments were split. Listing applications needs no program and is checked on
 * a folder tree.
 */
#include <gtest/gtest.h>

#include "platform/ChildProcessInstallerTools.h"
#include "support/TempFolder.h"

namespace
{
/** A stand-in program that logs its arguments, one per line, and answers as told. */
juce::File standIn (TempFolder& temp, const juce::String& name, const juce::String& body)
{
    // One line per argument makes splitting visible: a path with a blank stays on one line only if
    // it was passed as one argument.
    auto script = temp.write ("bin/" + name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                                                 + temp.file (name + ".log").getFullPathName() + "'; done\n" + body + "\n");
    script.setExecutePermission (true);
    return script;
}
} // namespace

TEST (ChildProcessInstallerTools, PassesEveryArgumentSeparatelyAndReadsTheResults)
{
    TempFolder temp;
    const auto tool = standIn (temp, "diskimage", "[ \"$1\" = attach ] && printf '/dev/disk4s1\\tApple_HFS\\t/Volumes/Vox\\n'; exit 0");
    // The script text comes second, after -e, so only the text "allow" ends with exit code 0.
    const auto runner = standIn (temp, "script", "[ \"$2\" = 'allow' ] && exit 0; exit 1");
    ChildProcessInstallerTools tools (tool.getFullPathName(), runner.getFullPathName());

    bool started = false;
    EXPECT_EQ (tools.attach ("/tmp/my image.dmg", started).trim(), "/dev/disk4s1\tApple_HFS\t/Volumes/Vox");
    EXPECT_TRUE (started);
    tools.detach ("/Volumes/Vox");
    // An empty mount point must not start the tool: the log below holds a single detach.
    tools.detach ({});
    EXPECT_EQ (juce::StringArray::fromLines (temp.file ("diskimage.log").loadFileAsString().trim()),
               juce::StringArray ({ "attach", "/tmp/my image.dmg", "-nobrowse", "-noautoopen", "detach", "/Volumes/Vox", "-quiet" }));

    EXPECT_TRUE (tools.runPrivilegedScript ("allow"));
    EXPECT_FALSE (tools.runPrivilegedScript ("deny"));
    EXPECT_EQ (juce::StringArray::fromLines (temp.file ("script.log").loadFileAsString().trim()),
               juce::StringArray ({ "-e", "allow", "-e", "deny" }));

    ChildProcessInstallerTools missing (temp.file ("bin/none").getFullPathName(), temp.file ("bin/none").getFullPathName());
    // The flag is still true from the first attach, so the false below must be set by this failing
    // call.
    EXPECT_EQ (missing.attach ("x", started), "");
    EXPECT_FALSE (started);
    EXPECT_FALSE (missing.runPrivilegedScript ("allow"));
}

TEST (ChildProcessInstallerTools, ListsOnlyApplicationFoldersOfTheVolume)
{
    TempFolder temp;
    temp.write ("Vox/Voxmaranth.app/Contents/x", "");
    temp.write ("Vox/Readme.app", "a file, not a folder");
    temp.write ("Vox/Extras/Nested.app/x", "");
    ChildProcessInstallerTools tools;
    // The file Readme.app and the folder Nested.app one level further down are both left out.
    const auto apps = tools.listApplications (temp.file ("Vox").getFullPathName());
    EXPECT_EQ (apps, juce::StringArray ({ temp.file ("Vox/Voxmaranth.app").getFullPathName() }));
}
