#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "update/AppUpdateChecker.h"

/** The welcome side panel's row with the application version and the update button. */
class AppUpdateRow : public juce::Component,
                     private juce::ChangeListener
{
public:
    static constexpr int maxButtonWidth = 140;

    AppUpdateRow();
    ~AppUpdateRow() override;

    /** "Checking..." and disabled while a check started by the user runs, else "Check for Updates". */
    void updateButtonState();
    void resized() override;

    juce::SharedResourcePointer<AppUpdateChecker> checker;
    juce::Label versionLabel;
    juce::TextButton updateButton;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppUpdateRow)
};
