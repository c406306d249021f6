#pragma once

#include "app/VoxmaranthApplication.h"
#include "widgets/WindowSizeHints.h"

class GetStartedButton;
class WelcomePage;

/** The welcome window: the welcome page with its "Get Started" button, connecting a device or
    opening a demo in a device window of its own. One per process; closing it quits. */
class VoxmaranthApplication::WelcomeWindow : public juce::DocumentWindow,
                                             private juce::ChangeListener
{
public:
    /** Builds, shows and starts the core's background work (when the registry is loaded). */
    WelcomeWindow (int modelCount, const juce::String& title);
    ~WelcomeWindow() override;

    /** Connects the detected device at this index (MIDI outputs, then serial devices). */
    void connectDevice (int index);
    /** Opens the demo of a registry model. */
    void openDemo (const juce::String& modelName);
    /** Opens a device window for the core's current device. */
    void gotoMainWindow();
    /** Back from the device window: this window shows at once, the connection closes once
        the device window is gone. */
    void returnFromDevice();
    /** Destroys the device window, then closes the connection its pages pointed into. */
    void closeDevice();

    void closeButtonPressed() override;

    std::unique_ptr<WelcomePage> page;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<GetStartedButton> getStarted;
    /** Shows the tooltips that the page's widgets set. */
    std::unique_ptr<juce::TooltipWindow> tooltips;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void startBackgroundWork();
    void bringMessageBoxesToFront();

    WindowSizeHints sizeHints { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomeWindow)
};
