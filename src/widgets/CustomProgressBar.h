#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The busy overlay: "Please wait...", a progress bar bound to a progress value (0 to 1) and
    a status text, polled ten times a second while it is shown (hidden, it and its bar run no
    timer); the owner gives both (the core's, on the pages). The owner sizes it, shows it in
    front and hides it; while shown it keeps clicks from the page beneath. */
class CustomProgressBar : public juce::Component,
                          private juce::Timer
{
public:
    /** The overlay's fill. */
    enum ColourIds { backgroundColourId = 0x1001200 };

    /** The progress value must outlive the overlay. */
    CustomProgressBar (double& progress, std::function<juce::String()> statusText);
    ~CustomProgressBar() override;

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Copies the status text into the status line when it changed. */
    void timerCallback() override;

    juce::ProgressBar& getProgressBar() const noexcept { return *progressBar; }
    /** The status poll is running. */
    bool isPolling() const noexcept { return isTimerRunning(); }
    juce::Label& getTitleLabel() const noexcept { return *titleLabel; }
    juce::Label& getStatusLabel() const noexcept { return *statusLabel; }

private:
    std::unique_ptr<juce::ProgressBar> progressBar;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> statusLabel;
    juce::DropShadowEffect shadow;
    std::function<juce::String()> statusText;
    juce::String lastStatus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomProgressBar)
};
