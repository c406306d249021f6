#include "support/SimulatedCoreFixture.h"

#include "cloud/KelvorinthCloud.h"
#include "support/DesktopWindows.h"
#include "support/OnDisplay.h"
#include "support/XDisplay.h"
#include "update/DownloadProgressDialog.h"

namespace
{
juce::AlertWindow* progressWindow()
{
    return DesktopWindows::find<juce::AlertWindow> ("Download Progress");
}
} // namespace

class DownloadProgressDialogTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("plain", R"({"devices":[{"devicename":"Plain","protocol":3,"modelid":["00","01","52"],"type":0}],
            "functions":[{"name":"General","type":0}]})");
        load();
        dialog.onFinished = [this] { ++finished; };
        dialog.onCancelled = [this] { ++cancelled; };
    }

    void TearDown() override
    {
        if (parent.isOnDesktop())
            parent.removeFromDesktop();
        SimulatedCoreFixture::TearDown();
    }

    /** The window goes up only once the display is there. */
    bool onDisplay()
    {
        if (! OnDisplay::here())
            return false;
        parent.setSize (600, 400);
        parent.addToDesktop (0);
        parent.setVisible (true);
        return true;
    }

    KelvorinthCloud& cloud() { return *core->cloudClient; }

    juce::Component parent;
    DownloadProgressDialog dialog;
    int finished = 0, cancelled = 0;
};

TEST_F (DownloadProgressDialogTest, FollowsTheDownloadAndClosesHalfASecondAfterItsEnd)
{
    if (! onDisplay())
        return;
    EXPECT_EQ (dialog.getWidth(), 400);
    EXPECT_EQ (dialog.getChildComponent (0)->getBounds(), juce::Rectangle<int> (20, 30, 360, 20));

    dialog.showDialog (&parent);
    ASSERT_TRUE (OnDisplay::pumpUntil ([] { return progressWindow() != nullptr && progressWindow()->isShowing(); }));
    EXPECT_TRUE (dialog.isTimerRunning());

    // The window manager learns the window's one size.
    auto& window = *progressWindow();
    window.repaint();
    window.getPeer()->performAnyPendingRepaintsNow(); // the first paint, which rewrites the hints
    const auto hints = XDisplay::sizeHintsOf (window.getWindowHandle());
    EXPECT_EQ (hints.minimumWidth, window.getWidth());
    EXPECT_EQ (hints.maximumWidth, window.getWidth());
    EXPECT_EQ (hints.minimumHeight, window.getHeight());
    EXPECT_EQ (hints.maximumHeight, window.getHeight());

    cloud().appProgress = 1.7;
    dialog.timerCallback();
    EXPECT_EQ (dialog.progress, 1.0) << "clamped";
    cloud().appProgress = 0.42;
    dialog.timerCallback();
    EXPECT_DOUBLE_EQ (dialog.progress, 0.42);

    cloud().appDownloadFinished = true;
    dialog.timerCallback();
    EXPECT_TRUE (dialog.finishing);
    EXPECT_FALSE (dialog.isTimerRunning());
    // Cancel in the pause after the end cancels nothing.
    dialog.windowClosed (0);
    rig.clock.advance (DownloadProgressDialog::closeDelayMs - 1);
    EXPECT_EQ (finished, 0);
    rig.clock.advance (1);
    EXPECT_EQ (finished, 1);
    EXPECT_EQ (cancelled, 0);
    EXPECT_FALSE (dialog.isWindowOpen());
    dialog.timerCallback();
    rig.clock.advance (DownloadProgressDialog::closeDelayMs);
    EXPECT_EQ (finished, 1) << "one finish per window";
}

TEST_F (DownloadProgressDialogTest, CancelStopsItAndALaterEndCallsNothing)
{
    if (! onDisplay())
        return;
    dialog.showDialog (&parent);
    ASSERT_TRUE (OnDisplay::pumpUntil ([] { return progressWindow() != nullptr; }));
    progressWindow()->exitModalState (0);
    ASSERT_TRUE (OnDisplay::pumpUntil ([this] { return cancelled > 0 && ! dialog.isWindowOpen(); }));
    EXPECT_EQ (cancelled, 1);
    EXPECT_FALSE (dialog.isTimerRunning());

    cloud().appDownloadFinished = true;
    rig.clock.advance (2 * DownloadProgressDialog::closeDelayMs);
    EXPECT_EQ (finished, 0);

    // Opened again for the next offer, it starts afresh.
    cloud().appDownloadFinished = false;
    dialog.showDialog (&parent);
    EXPECT_FALSE (dialog.finishing);
    EXPECT_EQ (dialog.progress, 0.0);
    EXPECT_TRUE (dialog.isTimerRunning());
}
