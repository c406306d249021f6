#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "app/AlertWindowDialogSink.h"
#include "app/NativeFileChooserSink.h"
#include "core/AppVersion.h"
#include "widgets/MyLookAndFeel.h"

class ScreenshotTour;

/** The application object: the console self-test run or the desktop start-up with the splash,
    the welcome window and the device windows; it ends a connection whose instrument is gone
    and owns the quit and shutdown. */
class VoxmaranthApplication : public juce::JUCEApplication, public juce::ChangeListener
{
public:
    class WelcomeWindow;
    class MainWindow;

    static inline const juce::String versionText { appVersionText };
    /** The delay between the core's initialisation and the welcome window. */
    static constexpr int welcomeDelayMs = 2000;

    VoxmaranthApplication();
    ~VoxmaranthApplication() override;

    const juce::String getApplicationName() override { return "Voxmaranth"; }
    const juce::String getApplicationVersion() override { return versionText; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    void shutdown() override;
    /** Ends the connection when its instrument is gone or the core asks to reconnect. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** True when the command line asks for the console self-test run. */
    static bool isConsoleTestRun (const juce::String& commandLine);
    /** The folder after "--screenshot-tour", or none. */
    static juce::File screenshotTourFolder (const juce::String& commandLine);

    /** The close button of either window: asks the cloud thread to stop, then quits. */
    static void windowCloseRequested();

    std::unique_ptr<WelcomeWindow> welcomeWindow;

private:
    void runConsoleTests();
    void startDesktop (const juce::String& commandLine);
    void openWelcomeWindow();
    void endConnection();

    MyLookAndFeel lookAndFeel;
    AlertWindowDialogSink alertWindows;
    NativeFileChooserSink fileDialogs;
    double startMs = 0.0;
    bool desktopStarted = false;
    juce::File tourFolder;
    std::unique_ptr<ScreenshotTour> tour;
};

/** "Voxmaranth " and the version, with " - " and the label when there is one. */
juce::String buildAppWindowTitle (const juce::String& label);
