#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** The application object: the console self-test run or the desktop start-up. */
class VoxmaranthApplication : public juce::JUCEApplication, public juce::ChangeListener
{
public:
    static inline const juce::String versionText { "3.3.4" };

    const juce::String getApplicationName() override { return "Voxmaranth"; }
    const juce::String getApplicationVersion() override { return versionText; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    void shutdown() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** True when the command line asks for the console self-test run. */
    static bool isConsoleTestRun (const juce::String& commandLine);

private:
    void runConsoleTests();
    void startDesktop();

    bool consoleRun = false;
    bool coreStarted = false;
    std::unique_ptr<juce::DocumentWindow> mainWindow;
};

/** "Voxmaranth 3.3.4", with " - " and the label when there is one. */
juce::String buildAppWindowTitle (const juce::String& label);
