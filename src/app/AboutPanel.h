#pragma once

#include "app/AboutItemRow.h"
#include "update/AppUpdateChecker.h"
#include "widgets/WaveformDisplay.h"

/** The about page: logo, version, release date, system requirement and the update check. */
class AboutPanel : public juce::Component,
                   private juce::Button::Listener,
                   private juce::ChangeListener
{
public:
    AboutPanel();
    ~AboutPanel() override;

    /** Disables the check button with "Checking..." while a check the user started runs. */
    void updateCheckButtonState();

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<AboutItemRow> versionRow, releaseDateRow, osRequirementsRow, updateCheckRow;
    WaveformDisplay waveform;
    juce::TextButton* checkButton = nullptr;
    juce::DrawableButton logoButton { {}, juce::DrawableButton::ImageFitted };

private:
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::FlexBox layout;
    juce::SharedResourcePointer<AppUpdateChecker> updateChecker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
