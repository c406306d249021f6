#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

#include "support/VirtualDisplay.h"

namespace
{
const juce::File application (juce::String (VOXMARANTH_BUILD_DIR) + "/Voxmaranth");

struct Run
{
    int exitCode = -1;
    juce::String output;
};

// The output goes to a file, not a pipe: a pipe read can end early and lose the rest,
// a sanitizer's report among it.
Run runApplication (const juce::StringArray& command, int timeoutMs)
{
    const juce::TemporaryFile log (".log");
    juce::StringArray shell { "/bin/sh", "-c", "out=\"$1\"; shift; exec \"$@\" > \"$out\" 2>&1", "sh",
                              log.getFile().getFullPathName() };
    shell.addArray (command);
    juce::ChildProcess process;
    Run run;
    if (! process.start (shell, 0))
        return run;
    if (process.waitForProcessToFinish (timeoutMs))
        run.exitCode = (int) process.getExitCode();
    else
        process.kill();
    run.output = log.getFile().loadFileAsString();
    return run;
}
} // namespace

TEST (ApplicationStart, WithoutADisplayItSaysSoAndFails)
{
    ASSERT_TRUE (application.existsAsFile());
    const auto run = runApplication ({ "/usr/bin/env", "-u", "DISPLAY", application.getFullPathName() }, 30000);
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("needs a graphical display")) << run.output;
}

// Starts the real application under a virtual display and walks every screen of it: the
// welcome window, each model's demo with every navigation entry, and back.
TEST (WindowScreenshotTour, EveryModelAndPageCanBeReachedAndIsSaved)
{
    ASSERT_TRUE (application.existsAsFile());
    const auto folder = juce::File (juce::String (VOXMARANTH_BUILD_DIR)).getChildFile ("screenshots");
    // A display of its own: the tour moves the pointer and the keyboard focus, which the window
    // tests running beside it on a shared display move too. It has the atoms a desktop has, so
    // that a debug build's log holds only the X errors that matter.
    VirtualDisplay display;
    ASSERT_TRUE (display.holdWindowManagerAtoms()) << "no Xvfb to start a display";
    const auto run = runApplication ({ "/usr/bin/env", "DISPLAY=" + display.name(), application.getFullPathName(),
                                       "--screenshot-tour", folder.getFullPathName() },
                                     300000);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_FALSE (run.output.contains ("PROBLEM")) << run.output;
    EXPECT_FALSE (run.output.contains ("BadAtom")) << run.output;

    const auto shots = folder.findChildFiles (juce::File::findFiles, false, "*.png");
    EXPECT_GT (shots.size(), 100) << "welcome screens, and each model's start page and pages";
    for (auto& shot : shots)
    {
        const auto image = juce::ImageFileFormat::loadFrom (shot);
        EXPECT_TRUE (image.isValid() && image.getWidth() >= 400) << shot.getFileName();
    }
}
