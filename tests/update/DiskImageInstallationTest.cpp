#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "update/DiskImageInstallation.h"

namespace
{
/** Tools that answer from a script and record what was asked of them. */
struct RecordingTools : InstallerTools
{
    juce::String attach (const juce::String& imagePath, bool& started) override
    {
        calls.add ("attach " + imagePath);
        started = attachStarts;
        return attachOutput;
    }
    juce::StringArray listApplications (const juce::String& mountPoint) override
    {
        calls.add ("list " + mountPoint);
        return applications;
    }
    bool runPrivilegedScript (const juce::String& script) override
    {
        calls.add ("script");
        scripts.add (script);
        return scriptSucceeds;
    }
    void detach (const juce::String& mountPoint) override { calls.add ("detach " + mountPoint); }

    bool attachStarts = true;
    juce::String attachOutput = "/dev/disk4\tGUID_partition_scheme\n/dev/disk4s1\tApple_HFS\t/Volumes/Voxmaranth 3.4\n";
    juce::StringArray applications { "/Volumes/Voxmaranth 3.4/Voxmaranth.app", "/Volumes/Voxmaranth 3.4/Other.app" };
    bool scriptSucceeds = true;
    juce::StringArray calls, scripts;
};

/** Runs a shell command; its exit code. */
int runShell (const juce::String& command)
{
    juce::ChildProcess shell;
    if (! shell.start (juce::StringArray { "/bin/sh", "-c", command }))
        return -1;
    shell.waitForProcessToFinish (10000);
    return (int) shell.getExitCode();
}
} // namespace

TEST (DiskImageInstallation, MountPointIsTheLastLineNamingAVolume)
{
    struct Case { const char* output; const char* mountPoint; };
    const Case cases[] = {
        { "/dev/disk4\tGUID\n/dev/disk4s1\tApple_HFS\t/Volumes/Voxmaranth  \n", "/Volumes/Voxmaranth" },
        { "/dev/disk4s1\t/Volumes/First\n/dev/disk4s2\t/Volumes/Second\n", "/Volumes/Second" },
        { "/dev/disk4s1\t/Volumes/Earlier\nexpected CRC32 $A1B2\nverified\n", "/Volumes/Earlier" },
        { "/dev/disk4\tGUID\n", "" },
        { "", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (DiskImageInstallation::findMountPoint (c.output), c.mountPoint) << c.output;
}

TEST (DiskImageInstallation, StepsAndTheirMessages)
{
    {
        RecordingTools tools;
        const auto outcome = DiskImageInstallation::run (tools, "/tmp/u.dmg", "/Applications");
        EXPECT_EQ (outcome.error, "");
        EXPECT_EQ (outcome.installedPath, "/Applications/Voxmaranth.app") << "the first application listed";
        EXPECT_EQ (tools.calls, juce::StringArray ({ "attach /tmp/u.dmg", "list /Volumes/Voxmaranth 3.4", "script",
                                                     "detach /Volumes/Voxmaranth 3.4" }));
        EXPECT_TRUE (tools.scripts[0].startsWith ("do shell script \"")) << tools.scripts[0];
        EXPECT_TRUE (tools.scripts[0].endsWith ("\" with administrator privileges")) << tools.scripts[0];
    }
    struct Case { const char* what; std::function<void (RecordingTools&)> setUp; juce::String error; juce::StringArray calls; };
    const Case cases[] = {
        { "tool missing", [] (RecordingTools& t) { t.attachStarts = false; }, DiskImageInstallation::openFailedText, { "attach /tmp/u.dmg" } },
        { "no volume", [] (RecordingTools& t) { t.attachOutput = "hdiutil: attach failed\n"; }, DiskImageInstallation::openFailedText,
          { "attach /tmp/u.dmg" } },
        { "no application", [] (RecordingTools& t) { t.applications.clear(); }, DiskImageInstallation::noApplicationText,
          { "attach /tmp/u.dmg", "list /Volumes/Voxmaranth 3.4", "detach /Volumes/Voxmaranth 3.4" } },
        { "approval denied", [] (RecordingTools& t) { t.scriptSucceeds = false; }, DiskImageInstallation::installFailedText,
          { "attach /tmp/u.dmg", "list /Volumes/Voxmaranth 3.4", "script", "detach /Volumes/Voxmaranth 3.4" } },
    };
    for (auto& c : cases)
    {
        RecordingTools tools;
        c.setUp (tools);
        const auto outcome = DiskImageInstallation::run (tools, "/tmp/u.dmg", "/Applications");
        EXPECT_EQ (outcome.error, c.error) << c.what;
        EXPECT_EQ (outcome.installedPath, "") << c.what;
        EXPECT_EQ (tools.calls, c.calls) << c.what;
    }
}

TEST (DiskImageInstallation, AppleScriptLiteralEscapesBackslashesAndQuotes)
{
    EXPECT_EQ (DiskImageInstallation::appleScriptLiteral ("plain"), "\"plain\"");
    EXPECT_EQ (DiskImageInstallation::appleScriptLiteral ("a \"b\" c\\d"), "\"a \\\"b\\\" c\\\\d\"");
    EXPECT_EQ (DiskImageInstallation::privilegedScript ("rm 'x'"), "do shell script \"rm 'x'\" with administrator privileges");
}

// The command is run here by the shell for real, on names a shell would otherwise split or expand.
TEST (DiskImageInstallation, InstallCommandCopiesNamesWithQuotesAndKeepsTheOldCopyOnFailure)
{
    for (const juce::String name : { "Voxmaranth.app", "Vox 'single' quote.app", "Vox \"double\" $HOME `x`.app" })
    {
        TempFolder temp;
        const auto source = temp.write ("volume/" + name + "/Contents/binary", "new");
        const auto target = temp.file ("Applications/" + name);
        temp.write ("Applications/" + name + "/Contents/binary", "old");
        temp.write ("Applications/" + name + "/Contents/stale", "gone after the update");
        const auto app = source.getParentDirectory().getParentDirectory();

        ASSERT_EQ (runShell (DiskImageInstallation::installCommand (app.getFullPathName(), target.getFullPathName())), 0) << name;
        EXPECT_EQ (target.getChildFile ("Contents/binary").loadFileAsString(), "new") << name;
        EXPECT_FALSE (target.getChildFile ("Contents/stale").exists()) << name;
        EXPECT_EQ (temp.file ("Applications").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << name;
        EXPECT_TRUE (app.getChildFile ("Contents/binary").exists()) << "the source is left alone";
    }

    // A copy that fails leaves the installed application as it was.
    TempFolder temp;
    const auto target = temp.file ("Applications/Voxmaranth.app");
    temp.write ("Applications/Voxmaranth.app/Contents/binary", "old");
    EXPECT_NE (runShell (DiskImageInstallation::installCommand (temp.file ("missing.app").getFullPathName(), target.getFullPathName())), 0);
    EXPECT_EQ (target.getChildFile ("Contents/binary").loadFileAsString(), "old");
}
