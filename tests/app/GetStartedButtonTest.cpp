/*
 * Checks the button that leads from the welcome page into a device: where it sits, when it shows
 * and how it counts down after a firmware update. Devices are virtual MIDI ports and time is a
 * simulated clock, so seconds pass only when a test advances it. The remaining wait lives in the
 * core as reconnectWaitSeconds, which the tests set and the button counts down.
 */
#include "app/GetStartedButton.h"
#include "app/WelcomeFixture.h"

#include "core/UARTMonitor.h"

class GetStartedButtonTest : public WelcomeFixture
{
protected:
    void SetUp() override
    {
        writeWelcomeModel ("kem27", "Kem 27", { "General" });
        load();
        core->uartMonitor = nullptr; // no serial devices: only the virtual MIDI ports count
        page.setSize (960, 600);
        getStarted.addTo (page);
    }

    // Declared before getStarted and so destroyed after it, which means the button's parts always
    // leave a page that still exists.
    juce::Component page;
    GetStartedButton getStarted;
};

TEST_F (GetStartedButtonTest, SitsCentredUnderTheNameWithItsGlowAround)
{
    EXPECT_EQ (getStarted.button.getBounds(), juce::Rectangle<int> (400, 420, 160, 40));
    // The glow reaches 22 past the button at the sides and 11 above and below: 400 - 22 = 378 and
    // 160 + 44 = 204.
    EXPECT_EQ (getStarted.glow.getBounds(), juce::Rectangle<int> (378, 409, 204, 62));
    EXPECT_FALSE (getStarted.button.isVisible() || getStarted.glow.isVisible());
    // The last child is drawn in front, so the glow cannot cover the button.
    EXPECT_EQ (page.getIndexOfChildComponent (&getStarted.button), page.getNumChildComponents() - 1);
}

TEST_F (GetStartedButtonTest, ShowsOnlyForExactlyOneDevice)
{
    const std::vector<std::pair<int, bool>> cases { { 1, true }, { 2, false }, { 0, false }, { 1, true } };
    int plugged = 0;
    for (const auto& [devices, shown] : cases)
    {
        // Port ids follow the count: the first device is 20-0, the second 21-0. Adding uses the
        // count before raising it and removing uses it after lowering it, so the newest port goes
        // first.
        while (plugged < devices)
            plugPort ("Kem 27", juce::String (20 + plugged++) + "-0");
        while (plugged > devices)
            rig.ports.removePort (juce::String (20 + --plugged) + "-0");

        getStarted.refresh();
        EXPECT_EQ (getStarted.button.isVisible(), shown) << devices;
        EXPECT_EQ (getStarted.glow.isVisible(), shown) << devices;
        EXPECT_TRUE (getStarted.button.isEnabled());
        EXPECT_EQ (getStarted.button.getButtonText(), "Get Started");
    }

    int clicks = 0;
    getStarted.onClick = [&] { ++clicks; };
    getStarted.button.onClick();
    EXPECT_EQ (clicks, 1);
}

TEST_F (GetStartedButtonTest, CountsDownOncePerSecondAfterAFirmwareUpdate)
{
    plugPort ("Kem 27", "20-0");
    core->reconnectWaitSeconds = 10;
    getStarted.refresh();
    EXPECT_EQ (getStarted.button.getButtonText(), "Get Started(10)");
    EXPECT_FALSE (getStarted.button.isEnabled());

    // Broadcasts during the countdown do not restart its second.
    rig.clock.advance (600);
    getStarted.refresh();
    // 600 + 400 ms complete the first second, counted from the first refresh and not from the one
    // in between.
    rig.clock.advance (400);
    EXPECT_EQ (getStarted.button.getButtonText(), "Get Started(9)");
    getStarted.refresh();
    EXPECT_EQ (getStarted.button.getButtonText(), "Get Started(9)");

    rig.clock.advance (8000);
    EXPECT_EQ (getStarted.button.getButtonText(), "Get Started(1)");
    EXPECT_FALSE (getStarted.button.isEnabled());
    rig.clock.advance (1000);
    EXPECT_EQ (getStarted.button.getButtonText(), "Get Started");
    EXPECT_TRUE (getStarted.button.isEnabled());
    EXPECT_EQ (core->reconnectWaitSeconds, 0);

    rig.clock.advance (5000); // the countdown has stopped
    EXPECT_EQ (core->reconnectWaitSeconds, 0);
}

TEST_F (GetStartedButtonTest, DestroyingTheButtonCancelsItsCountdown)
{
    core->reconnectWaitSeconds = 3;
    {
        // Leaving the block destroys the button with three seconds to go. A timer outliving it
        // would lower the core's count during the 5000 ms that follow.
        GetStartedButton counting;
        counting.refresh();
    }
    rig.clock.advance (5000);
    EXPECT_EQ (core->reconnectWaitSeconds, 3);
}
