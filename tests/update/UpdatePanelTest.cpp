/*
 * Checks that the firmware page's version line, button and progress bar mirror the state of the
 * core's update controller. A test puts the controller into a state, by setting its fields or by
 * feeding it versions and images, then calls refresh() or lets posted messages run, and reads the
 * outcome back from the page's named child components. Clicks are posted rather than run at once,
 * so rig.settle() has to follow them before anything is checked. The page is built on first use
 * and is destroyed before the core is torn down.
 */
#include "update/UpdatePanel.h"

#include "cloud/KelvorinthCloud.h"
#include "support/LocalCloudServer.h"
#include "support/SimulatedCoreFixture.h"
#include "update/FirmwareImages.h"
#include "update/UpdateController.h"

namespace
{
const char* const alpha = R"({"devices":[{"devicename":"Alpha","aliasname":["Alpha Update"],"aliasindfu":"Alpha Update",
    "protocol":3,"modelid":["00","01","44"],"type":0,"cloudfamily":"synth","cloudmodel":"alpha"}],"functions":[{"name":"Update"}]})";

// Looks through the direct children only, by name and then by type, so a child of the right name
// but another type is passed over. It throws instead of returning null, which ends the test with
// the missing name in the message rather than with a crash.
template <typename ComponentType>
ComponentType& childOf (juce::Component& page, const juce::String& name)
{
    for (auto* child : page.getChildren())
        if (child->getName() == name)
            if (auto* typed = dynamic_cast<ComponentType*> (child))
                return *typed;
    throw std::runtime_error ("no child " + name.toStdString());
}
} // namespace

/** The firmware page over the core's update controller of a connected simulated instrument. */
class UpdatePanelTest : public SimulatedCoreFixture
{
protected:
    // The model file has to exist before load(), because the instrument is built from the device
    // that the core then knows as "Alpha". Version 1.2.0 is the installed firmware that the tests
    // compare 1.2.0 and 1.3.0 against.
    void SetUp() override
    {
        writeModel ("alpha", alpha);
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Alpha"));
        synth->setFirmwareVersion (1, 2, 0);
    }

    // Creates the panel at the first call, so a test can connect or enter demo mode before the
    // panel exists. Setting panel to null makes the next call build a new one.
    UpdatePanel& page()
    {
        if (panel == nullptr)
        {
            panel = std::make_unique<UpdatePanel>();
            panel->setBounds (160, 0, 800, 600);
        }
        return *panel;
    }

    // Calls the three update steps directly, so a test sees the page's reaction to fields it has
    // just set without waiting for a change message.
    void refresh()
    {
        page().updateProgressBar();
        page().updateVersionLabel();
        page().updateButton();
    }

    juce::String line() { return childOf<juce::Label> (page(), "versionTextLabel").getText(); }
    juce::TextButton& button() { return childOf<juce::TextButton> (page(), "updateButton"); }
    juce::ProgressBar& bar() { return childOf<juce::ProgressBar> (page(), "updateProgressBar"); }
    UpdateController& update() { return *core->updateController; }

    // Gives the controller one verified image made for this instrument, which is what turns
    // "Loading" into "Click to update" for an outdated device.
    void giveImages() { update().setFirmwareDatas ({ verifiedImage (sysexImage (*synth, 2)) }); }

    // Counts the download in progress as well as the queued ones, since a request may have left
    // the queue by the time a test looks.
    int firmwareDownloadsAsked() const
    {
        int asked = core->cloudClient->getCurrentAction() == ACTION_FIRMWARE_DOWNLOAD ? 1 : 0;
        for (auto& task : core->cloudClient->getQueuedTasks())
            asked += task.action == ACTION_FIRMWARE_DOWNLOAD ? 1 : 0;
        return asked;
    }

    // The panel goes while the core it shows is still there; the base class takes the core down
    // afterwards.
    void TearDown() override
    {
        panel = nullptr;
        SimulatedCoreFixture::TearDown();
    }

    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<UpdatePanel> panel;
};

// No refresh() here: these are the texts that the constructor leaves, before the controller's
// state has been read.
TEST_F (UpdatePanelTest, StartsWithItsInitialTextsInAColumn)
{
    EXPECT_EQ (line(), "Version:In DFU Mode");
    EXPECT_EQ (button().getButtonText(), "Loading.....");
    EXPECT_FALSE (button().isEnabled());
    EXPECT_FALSE (bar().isVisible());
    auto& label = childOf<juce::Label> (page(), "versionTextLabel");
    EXPECT_EQ (label.getY() + 30, button().getY());
    EXPECT_GE (label.getWidth(), 300);
}

// Each row connects anew, arranges one controller state and checks all that the page shows for it.
// The "finished" row shows that the button follows updateState even while the version is still
// unknown, and the rows without a service show that the missing server decides the button's text
// in normal and in update mode alike.
TEST_F (UpdatePanelTest, TheLineAndTheButtonFollowTheController)
{
    struct Case
    {
        const char* name;
        // False makes the loop drop the instrument's messages, so that connecting succeeds but the
        // version query stays unanswered.
        bool versionKnown;
        std::function<void()> arrange;
        const char* line;
        const char* button;
        bool enabled;
    };
    const Case cases[] = {
        { "before the version reply", false, [] {}, "Current firmware version:Querying...", "Loading", false },
        { "up to date", true, [this] { update().setFirmwareLatestVersionCode ("1.2.0"); }, "Current firmware version:1.2.0",
          "Up to date", false },
        { "outdated, images on their way", true, [this] { update().setFirmwareLatestVersionCode ("1.3.0"); },
          "Current firmware version:1.2.0(Outdated)", "Loading", false },
        { "outdated with its images", true,
          [this] {
              update().setFirmwareLatestVersionCode ("1.3.0");
              giveImages();
          },
          "Current firmware version:1.2.0(Outdated)", "Click to update", true },
        { "in the update mode with images", true,
          [this] {
              core->currentMode = CoreController::bootloaderMode;
              giveImages();
          },
          "Current firmware version:In DFU", "Click to update", true },
        { "outdated, no usable image came", true,
          [this] {
              update().setFirmwareLatestVersionCode ("1.3.0");
              update().setFirmwareDatas ({});
          },
          "Current firmware version:1.2.0(Outdated)", "Retry Download", true },
        { "finished", false, [this] { update().updateState = 5; }, "Current firmware version:Querying...", "Up to date", false },
        { "no update server to ask", true, [this] { core->cloudClient->setService ({}); }, "Current firmware version:1.2.0",
          "No update server configured", false },
        { "in the update mode, no update server", true,
          [this] {
              core->cloudClient->setService ({});
              core->currentMode = CoreController::bootloaderMode;
          },
          "Current firmware version:In DFU", "No update server configured", false },
        { "a server still to answer", true,
          [this] { core->cloudClient->setService ({ LocalCloudServer::refusingRootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret }); },
          "Current firmware version:1.2.0", "Up to date", false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Faults stay with the instrument, which all rows share; without this the drop of one row
        // would also silence the version reply of the next.
        synth->clearFaults();
        if (! c.versionKnown)
            synth->inject (SimulatedInstrument::Fault::drop, 100);
        ASSERT_TRUE (connect());
        // Guards the row itself: if the version were known or unknown against its plan, the texts
        // below would be checked for another state.
        ASSERT_EQ (update().currentVersionKnown, c.versionKnown);
        c.arrange();
        refresh();
        EXPECT_EQ (line(), c.line);
        EXPECT_EQ (button().getButtonText(), c.button);
        EXPECT_EQ (button().isEnabled(), c.enabled);
        EXPECT_TRUE (button().isVisible());
        // The next row gets a new panel, so no text or visibility carried over from this row can
        // make it pass.
        panel = nullptr;
    }
}

TEST_F (UpdatePanelTest, InDemoModeTheButtonIsOff)
{
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Alpha"));
    refresh();
    EXPECT_EQ (line(), "Current firmware version: - (demo, no device connected)");
    EXPECT_EQ (button().getButtonText(), "Not available in demo");
    EXPECT_FALSE (button().isEnabled());
}

// The values outside 0 to 1 check the clamping: 1.5 reads as "100.0%" and -0.2 as "0.0%", while
// 0.425 keeps its decimal as "42.5%". The updating flag is set by hand, so no transfer runs that
// could move the progress.
TEST_F (UpdatePanelTest, WhileUpdatingTheBarShowsTheProgressWithOneDecimal)
{
    ASSERT_TRUE (connect());
    const std::pair<float, const char*> cases[] = { { 0.01f, "1.0%" }, { 0.425f, "42.5%" }, { 1.5f, "100.0%" }, { -0.2f, "0.0%" } };
    // The bar shows progressValue, and percentText of it in place of its own percentage.
    update().updating = true;
    for (auto& [progress, text] : cases)
    {
        update().progress = progress;
        refresh();
        EXPECT_TRUE (bar().isVisible());
        EXPECT_FALSE (button().isVisible());
        EXPECT_EQ (UpdatePanel::percentText (page().progressValue), text) << progress;
    }
    update().updating = false;
    refresh();
    EXPECT_FALSE (bar().isVisible());
}

// Two refreshes in a row must leave one download request, since the page is refreshed far more
// often than a download is needed. Once the images are there, the same button starts the update
// and gives its place to the bar.
TEST_F (UpdatePanelTest, TheButtonStartsTheUpdateAndTheDownloadIsAskedForOnce)
{
    ASSERT_TRUE (connect());
    core->cloudClient->loggedIn = true;
    core->cloudClient->latestFirmwareKnown = true;
    update().setFirmwareLatestVersionCode ("1.3.0");
    refresh();
    refresh();
    EXPECT_EQ (firmwareDownloadsAsked(), 1);
    EXPECT_FALSE (page().downloadRequestPending);

    giveImages();
    refresh();
    button().triggerClick();
    rig.settle();
    EXPECT_TRUE (update().updating);
    EXPECT_NE (update().updateState, 0);
    EXPECT_FALSE (button().isVisible());
    EXPECT_TRUE (bar().isVisible());
}

// Lets a real update fail by silence. The messages are dropped after connecting, so the version is
// known and the button is offered, but the update's first question gets no answer.
TEST_F (UpdatePanelTest, AFailedUpdateSaysSoOnceAndOffersItAgain)
{
    ASSERT_TRUE (connect());
    // The port poll has run before, as it does from start-up on: it knows the ports.
    core->timerCallback();
    // With the timer stopped, the poll cannot run again while the clock is advanced below and
    // interfere with the update.
    core->stopTimer();
    update().setFirmwareLatestVersionCode ("1.3.0");
    giveImages();
    refresh();
    synth->inject (SimulatedInstrument::Fault::drop, 100);
    button().triggerClick();
    rig.settle();
    ASSERT_TRUE (update().updating);
    // Up to 200 rounds of 100 ms, 20 s on the manual clock; the bound keeps an update that never
    // ends from hanging the test.
    for (int i = 0; i < 200 && update().updating; ++i)
        rig.advance (100.0, 10.0);
    ASSERT_EQ (update().updateState, 4) << "the probe went unanswered";
    rig.settle();
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Update failed");
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::WarningIcon);
    EXPECT_EQ (button().getButtonText(), "Click to update");
    EXPECT_TRUE (button().isEnabled());

    // A further change message finds the controller still in its failed state; the dialog must not
    // come up a second time for the same failure.
    update().sendChangeMessage();
    rig.settle();
    EXPECT_EQ (dialogs.requests.size(), 1u) << "told once";
}

// An empty image list marks the firmware as unavailable, which is distinct from images still on
// their way. The click then clears that mark and goes back to "Loading"; it must not start an
// update, as there is nothing to flash.
TEST_F (UpdatePanelTest, AFailedDownloadOffersARetry)
{
    ASSERT_TRUE (connect());
    core->cloudClient->loggedIn = true;
    core->cloudClient->latestFirmwareKnown = true;
    update().setFirmwareLatestVersionCode ("1.3.0");
    refresh();
    ASSERT_EQ (firmwareDownloadsAsked(), 1);

    update().setFirmwareDatas ({}); // the download ended with nothing to flash
    refresh();
    ASSERT_EQ (button().getButtonText(), "Retry Download");
    button().triggerClick();
    rig.settle();
    EXPECT_FALSE (update().firmwareUnavailable);
    EXPECT_EQ (button().getButtonText(), "Loading");
    EXPECT_FALSE (update().updating);
}
