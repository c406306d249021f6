#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "update/DownloadProgressView.h"
#include "widgets/WindowSizeHints.h"

/** The content of the "Download Progress" window: a progress bar that follows the cloud
    client's application download, and the window's "Cancel" button. When the client reports
    the download finished, the window closes itself after a short pause and calls onFinished. */
class DownloadProgressDialog : public juce::Component,
                               public DownloadProgressView,
                               public juce::Timer
{
public:
    static constexpr int tickMs = 200;
    static constexpr int closeDelayMs = 500;

    DownloadProgressDialog();
    ~DownloadProgressDialog() override;

    /** Opens the window over the active (else the last showing) top-level window. */
    bool showDialog() override;
    /** Opens the window over this parent. */
    void showDialog (juce::Component* parent);

    void timerCallback() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    bool isWindowOpen() const noexcept { return alertWindow != nullptr; }
    /** The window's result callback: 0 is Cancel. */
    void windowClosed (int result);

    bool finishing = false;
    double progress = 0.0;

private:
    void closeAfterFinish();

    std::unique_ptr<juce::ProgressBar> progressBar;
    std::unique_ptr<juce::AlertWindow> alertWindow;
    std::unique_ptr<WindowSizeHints> alertSizeHints;

    JUCE_DECLARE_WEAK_REFERENCEABLE (DownloadProgressDialog)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DownloadProgressDialog)
};
