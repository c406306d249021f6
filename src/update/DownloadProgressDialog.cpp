/*
 * Shows this component inside a modal alert window and polls the cloud client on a timer to move
 * the bar. The finishing flag decides between the two ways out: the timer sets it when the
 * download is done, windowClosed() when the user cancels, and whichever comes second is ignored.
 * Both ways leave some work for a later message, which holds a weak reference because the dialog
 * may be gone by then.
 */
#include "update/DownloadProgressDialog.h"

#include "cloud/KelvorinthCloud.h"
#include "core/CoreController.h"
#include "core/Scheduler.h"
#include "widgets/ThemeColours.h"

namespace
{
KelvorinthCloud* cloud()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->cloudClient.get() : nullptr;
}

juce::Component* windowToShowOver()
{
    if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow())
        return active;
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto* window = juce::TopLevelWindow::getTopLevelWindow (i); window != nullptr && window->isShowing())
            return window;
    return nullptr;
}
} // namespace

DownloadProgressDialog::DownloadProgressDialog()
{
    // The bar keeps a reference to progress, so assigning the member is enough to change what it
    // draws.
    progressBar = std::make_unique<juce::ProgressBar> (progress);
    progressBar->setTextToDisplay ("Progress: ");
    progressBar->setColour (juce::ProgressBar::foregroundColourId, Zandorvik::themeColour400);
    addAndMakeVisible (*progressBar);
    setSize (400, 80);
}

DownloadProgressDialog::~DownloadProgressDialog()
{
    stopTimer();
    alertWindow.reset();
    progressBar.reset();
}

bool DownloadProgressDialog::showDialog()
{
    auto* parent = windowToShowOver();
    if (parent == nullptr)
        return false;
    showDialog (parent);
    return true;
}

void DownloadProgressDialog::showDialog (juce::Component* parent)
{
    alertWindow.reset();
    progress = 0.0;
    finishing = false;

    alertWindow = std::make_unique<juce::AlertWindow> ("Download Progress", juce::String(), juce::MessageBoxIconType::NoIcon, parent);
    // Escape reaches the window through the shortcut of the Cancel button instead, and so gives
    // the same result 0.
    alertWindow->setEscapeKeyCancels (false);
    alertWindow->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    alertWindow->addCustomComponent (this);
    alertSizeHints = std::make_unique<WindowSizeHints> (*alertWindow);

    // The last argument of enterModalState() keeps the window from deleting itself when dismissed,
    // since alertWindow owns it.
    juce::WeakReference<DownloadProgressDialog> weak (this);
    alertWindow->enterModalState (true, juce::ModalCallbackFunction::create ([weak] (int result)
                                  {
                                      if (auto* dialog = weak.get())
                                          dialog->windowClosed (result);
                                  }),
                                  false);
    startTimer (tickMs);
}

void DownloadProgressDialog::timerCallback()
{
    auto* client = cloud();
    if (client == nullptr)
        return;
    // A juce::ProgressBar shows a spinning bar for values outside 0 to 1, hence the clamp.
    progress = juce::jlimit (0.0, 1.0, client->appProgress.load());
    progressBar->setTextToDisplay ({});
    progressBar->repaint();

    if (client->appDownloadFinished.load() && ! finishing)
    {
        // Set before the pause, so pressing Cancel while it lasts no longer counts as a
        // cancellation.
        finishing = true;
        stopTimer();
        juce::WeakReference<DownloadProgressDialog> weak (this);
        Scheduler::get().callAfterDelay (closeDelayMs, [weak]
                                         {
                                             if (auto* dialog = weak.get())
                                                 dialog->closeAfterFinish();
                                         });
    }
}

void DownloadProgressDialog::closeAfterFinish()
{
    if (alertWindow != nullptr)
    {
        // The window does not own this component; it is taken out before the window is destroyed.
        alertWindow->removeCustomComponent (0);
        alertWindow->exitModalState (1);
        alertWindow.reset();
    }
    if (onFinished)
        onFinished();
}

void DownloadProgressDialog::windowClosed (int result)
{
    // Result 1 comes from closeAfterFinish() and is no cancellation.
    if (result != 0 || finishing)
        return;
    finishing = true;
    stopTimer();
    if (onCancelled)
        onCancelled();
    // This runs inside the window's own modal callback, so deleting the window waits for a later
    // message.
    juce::WeakReference<DownloadProgressDialog> weak (this);
    juce::MessageManager::callAsync ([weak]
                                     {
                                         if (auto* dialog = weak.get(); dialog != nullptr && dialog->alertWindow != nullptr)
                                         {
                                             dialog->alertWindow->removeCustomComponent (0);
                                             dialog->alertWindow.reset();
                                         }
                                     });
}

void DownloadProgressDialog::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.setColour (juce::Colours::grey);
    g.drawRect (getLocalBounds(), 1);
}

void DownloadProgressDialog::resized()
{
    // At the usual height of 80, 80 - 40 = 40 stays within 20 to 40 and leaves a bar 20 high; at
    // 60 or below the bar height is 0.
    const int height = juce::jmin (juce::jmax (getHeight() - 40, 20), 40) - 20;
    progressBar->setBounds (20, 30, juce::jmax (0, getWidth() - 40), height);
}
