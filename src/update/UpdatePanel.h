#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/WaveformDisplay.h"

class UpdateController;
class KelvorinthCloud;

/** The firmware page: the instrument's firmware version (and whether it is outdated), the button
    that starts the update, and its progress. It reads the core's update controller and asks the
    cloud client, once, for the firmware download the update needs. */
class UpdatePanel : public juce::Component,
                    private juce::ChangeListener,
                    private juce::Button::Listener
{
public:
    UpdatePanel();
    ~UpdatePanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void updateProgressBar();
    /** The bar's text for a progress value: the percentage with one decimal, 42.5%. */
    static juce::String percentText (double value);
    void updateVersionLabel();
    void updateButton();

    /** The value the progress bar shows. */
    double progressValue = 0.05;
    /** The page may still ask the cloud client for the firmware download. */
    bool downloadRequestPending = true;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void refresh();
    void requestFirmwareDownload();
    /** Says once that the update that ran has failed; the button offers it again. */
    void tellAFailedUpdate (const UpdateController& update);
    /** The first child of this name and class; null when there is none. */
    template <typename ComponentType>
    ComponentType* child (const juce::String& name) const;

    juce::FlexBox layout;
    WaveformDisplay decoration;
    juce::OwnedArray<juce::Component> children;
    // The broadcasters listened to, so that the page leaves only those it joined.
    UpdateController* watchedController = nullptr;
    KelvorinthCloud* watchedCloud = nullptr;
    bool failureTold = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdatePanel)
};
