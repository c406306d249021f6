/*
 * Checks the small parts of the welcome page one at a time, without a WelcomePage around them. A
 * test builds a widget, sets its callback, calls its handler directly or runs the posted clicks,
 * and then reads bounds, texts and reported values. The first glow test needs a real display and
 * ends early without one. The tests of the update row use a fixture that loads the core first, as
 * they depend on its cloud client and on recorded dialogs.
 */
#include <gtest/gtest.h>

#include "app/AppUpdateRow.h"
#include "app/ButtonGlow.h"
#include "app/DeviceDetailCard.h"
#include "app/DeviceRow.h"
#include "app/SegmentedSelector.h"
#include "app/SidePanelScrim.h"
#include "app/WelcomeSidePanel.h"
#include "cloud/KelvorinthCloud.h"
#include "app/MouseEvents.h"
#include "support/OnDisplay.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedMidiRig.h"

namespace
{
juce::KeyPress escapeWith (juce::ModifierKeys modifiers)
{
    // The 0 is the text character: the press carries a key code and modifiers but no text.
    return juce::KeyPress (juce::KeyPress::escapeKey, modifiers, 0);
}

/** Escape alone closes; with any modifier it is left to others. */
const std::vector<std::pair<juce::ModifierKeys, bool>> escapeCases {
    { juce::ModifierKeys(), true },
    { juce::ModifierKeys (juce::ModifierKeys::shiftModifier), false },
    { juce::ModifierKeys (juce::ModifierKeys::ctrlModifier), false },
    { juce::ModifierKeys (juce::ModifierKeys::altModifier), false },
    { juce::ModifierKeys (juce::ModifierKeys::commandModifier), false },
};
} // namespace

// The glow animates only if it is visible itself and so is its window. Each step sets both and
// checks the result, including starting again after the window was hidden.
TEST (WelcomeWidgets, GlowPulsesOnlyWhileShowing)
{
    // Without a display the test returns here and counts as passed.
    if (! OnDisplay::here())
        return;
    juce::Component window;
    window.setBounds (100, 100, 300, 200);
    ButtonGlow glow;
    // Added without being made visible, so the glow starts hidden.
    window.addChildComponent (glow);
    EXPECT_FALSE (glow.isAnimating()) << "off the desktop";
    window.addToDesktop (0);
    window.setVisible (true);
    EXPECT_FALSE (glow.isAnimating()) << "hidden, as it waits for a single device";

    struct Step { bool glowVisible, windowVisible, animating; };
    const Step steps[] { { true, true, true }, { true, false, false }, { true, true, true }, { false, true, false } };
    for (auto& step : steps)
    {
        glow.setVisible (step.glowVisible);
        window.setVisible (step.windowVisible);
        EXPECT_EQ (glow.isAnimating(), step.animating) << step.glowVisible << step.windowVisible;
    }
}

TEST (WelcomeWidgets, GlowPulsesBetweenAQuarterAndTheFullPeakOfEachLayer)
{
    // Both start outside the possible range, so the first sample replaces them.
    float lowest = 2.0f, highest = -1.0f;
    for (int step = 0; step < 100; ++step)
    {
        // Samples one whole pulse in steps of a hundredth; the phase runs from 0 up to, but not
        // including, 1.
        const float intensity = ButtonGlow::intensityAt ((float) step / 100.0f);
        lowest = juce::jmin (lowest, intensity);
        highest = juce::jmax (highest, intensity);
    }
    EXPECT_NEAR (lowest, 0.25f, 1e-3f);
    EXPECT_NEAR (highest, 1.0f, 1e-3f);

    // The peak is scaled by the intensity and rounded: 0.32 x 255 is 81.6, giving 82, and a
    // quarter of it is 20.4, giving 20.
    EXPECT_EQ (ButtonGlow::layerAlpha (5, 1.0f), 82);   // 0.32 x 255, the innermost peak
    EXPECT_EQ (ButtonGlow::layerAlpha (0, 1.0f), 10);   // 0.04 x 255
    EXPECT_EQ (ButtonGlow::layerAlpha (5, 0.25f), 20);  // a quarter of the innermost peak
    EXPECT_EQ (ButtonGlow::layerAlpha (0, 0.0f), 0);

    ButtonGlow glow;
    // Both start as true, so a false below must come from the glow. It must let clicks through to
    // what it surrounds.
    bool takesClicks = true, childrenTakeClicks = true;
    glow.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks || childrenTakeClicks);
    for (int tick = 0; tick < 50; ++tick)
        glow.timerCallback();
    // Each tick adds 0.01, so 50 ticks give 0.5. Another 60 reach 1.1, which wraps to 0.1. The
    // tolerance allows for the rounding of repeated float additions.
    EXPECT_NEAR (glow.getPhase(), 0.5f, 1e-4f);
    for (int tick = 0; tick < 60; ++tick)
        glow.timerCallback();
    EXPECT_NEAR (glow.getPhase(), 0.1f, 1e-4f); // a whole pulse in 100 ticks, wrapped below 1
}

TEST (WelcomeWidgets, SegmentedSelectorKeepsOneSegmentOnAndReportsEveryClickOnIt)
{
    SegmentedSelector selector ("Carousel", "Grid");
    // Set without notification, and before onChange exists, so the list of reports starts empty.
    selector.firstButton.setToggleState (true, juce::dontSendNotification);
    std::vector<int> reported;
    selector.onChange = [&] (int index) { reported.push_back (index); };

    selector.firstButton.triggerClick();
    selector.secondButton.triggerClick();
    selector.secondButton.triggerClick();
    SimulatedMidiRig::runPendingMessages(); // clicks arrive as posted messages

    // A click on the segment already on is reported too: 0 for the first click, then 1 twice.
    EXPECT_EQ (reported, (std::vector<int> { 0, 1, 1 }));
    EXPECT_FALSE (selector.firstButton.getToggleState());
    EXPECT_TRUE (selector.secondButton.getToggleState());

    // An odd width: the first segment gets 201 / 2 = 100, and the second takes the remaining 101,
    // so no gap is left.
    selector.setSize (201, 30);
    EXPECT_EQ (selector.firstButton.getBounds(), juce::Rectangle<int> (0, 0, 100, 30));
    EXPECT_EQ (selector.secondButton.getBounds(), juce::Rectangle<int> (100, 0, 101, 30));
}

TEST (WelcomeWidgets, SidePanelLaysOutItsHeaderAndColumn)
{
    WelcomeSidePanel panel;
    panel.setSize (300, 600);
    EXPECT_EQ (panel.closeButton.getBounds(), juce::Rectangle<int> (268, 14, 20, 20));
    EXPECT_EQ (panel.titleLabel.getWidth(), 248);
    // An empty column still has its margins, 16 above and 16 below.
    EXPECT_EQ (panel.itemColumn.getHeight(), 32); // no items

    juce::Component first, second;
    panel.addItem (first, 30);
    panel.addItem (second, 30);
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (16, 16, 268, 30));
    // 16 + 30 + 10 is 56: the top margin, the first item and the gap. Both items are 300 - 2 x 16
    // = 268 wide.
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (16, 56, 268, 30));
    // The last item is followed by its gap of 10 as well as the bottom margin of 16, hence the 26.
    EXPECT_EQ (panel.itemColumn.getHeight(), 16 + 30 + 10 + 30 + 26);
}

TEST (WelcomeWidgets, OnlyPlainEscapeClosesThePanelAndTheCard)
{
    for (const auto& [modifiers, closes] : escapeCases)
    {
        int panelCloses = 0, cardCloses = 0;
        WelcomeSidePanel panel;
        DeviceDetailCard card;
        panel.onClose = [&] { ++panelCloses; };
        card.onClose = [&] { ++cardCloses; };

        // The return value matters as much as the callback: false passes the key on to other
        // components.
        EXPECT_EQ (panel.keyPressed (escapeWith (modifiers)), closes);
        EXPECT_EQ (card.keyPressed (escapeWith (modifiers)), closes);
        EXPECT_EQ (panelCloses, closes ? 1 : 0);
        EXPECT_EQ (cardCloses, closes ? 1 : 0);
    }

    // Without a callback even plain Escape is not taken, as nothing would be closed by it.
    WelcomeSidePanel withoutCallback;
    EXPECT_FALSE (withoutCallback.keyPressed (escapeWith ({})));
}

TEST (WelcomeWidgets, ScrimReportsAPressWhenItHasACallback)
{
    SidePanelScrim scrim;
    scrim.setSize (100, 100);
    const auto press = mouseEventAt (scrim, { 50, 50 });
    scrim.mouseDown (press); // no callback: nothing happens

    int clicks = 0;
    scrim.onClick = [&] { ++clicks; };
    scrim.mouseDown (press);
    EXPECT_EQ (clicks, 1);
}

// Pictures are fitted into 160 x 160 with their proportions kept. 320 x 200 is halved to 160 x
// 100, and 200 x 1000 is scaled by 0.16 to 32 x 160. For 4000 x 10 the height would be 0.4, so it
// is held at 1 to keep a picture that can exist.
TEST (WelcomeWidgets, RowPicturesShrinkToTheRowButNeverGrow)
{
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const auto& c : { Case { 320, 200, 160, 100 }, Case { 100, 80, 100, 80 }, Case { 160, 160, 160, 160 },
                           Case { 200, 1000, 32, 160 }, Case { 4000, 10, 160, 1 } })
    {
        const auto fitted = DeviceRow::fitToRow (juce::Image (juce::Image::RGB, c.width, c.height, true));
        EXPECT_EQ (fitted.getWidth(), c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ (fitted.getHeight(), c.expectedHeight) << c.width << " x " << c.height;
    }
}

TEST (WelcomeWidgets, RowFallsBackToTheGearAndConnectsItsOwnIndex)
{
    // An empty path, a missing file, a relative path and a folder: each must give the 160 x 160
    // fallback and not an empty image.
    for (const auto* path : { "", "/nonexistent/intro.png", "relative/intro.png", "/tmp" })
    {
        const auto picture = DeviceRow::loadRowPicture (path);
        EXPECT_EQ (picture.getWidth(), 160) << path;
        EXPECT_EQ (picture.getHeight(), 160) << path;
    }

    DeviceRow row;
    row.setBounds (0, 0, 940, 150);
    row.buttonClicked (&row.connectButton); // no callback: nothing happens
    std::vector<int> connected;
    row.onConnect = [&] (int index) { connected.push_back (index); };
    // Set after the callback was installed: the row reads its index at the moment of the click.
    row.deviceIndex = 3;
    row.buttonClicked (&row.connectButton);
    EXPECT_EQ (connected, std::vector<int> { 3 });
    // Button and picture keep the same distance of 20 from their sides of the row.
    EXPECT_EQ (row.connectButton.getRight(), 940 - 20);
    EXPECT_EQ (row.picture.getX(), 20);
}

// Adds nothing to its base; it gives the tests of the update row a core and recorded dialogs.
class WelcomeUpdateRowTest : public SimulatedCoreFixture
{
};

TEST_F (WelcomeUpdateRowTest, ButtonFollowsTheCheckerAndTheRowLaysOutBesideIt)
{
    load();
    AppUpdateRow row;
    EXPECT_EQ (row.versionLabel.getText(), "Version 3.3.4");

    struct Case
    {
        bool running, silent;
        const char* text;
        bool enabled;
    };
    // A check disables the button only when it is running and not silent. A silent check leaves it
    // usable, and the silent flag of a check that is not running has no effect.
    for (const auto& c : { Case { false, false, "Check for Updates", true }, Case { true, true, "Check for Updates", true },
                           Case { true, false, "Checking...", false }, Case { false, true, "Check for Updates", true } })
    {
        row.checker->checkRunning = c.running;
        row.checker->silentCheck = c.silent;
        // Sent synchronously, so the row has taken over the new state before the next line reads
        // it.
        row.checker->sendSynchronousChangeMessage();
        EXPECT_EQ (row.updateButton.getButtonText(), c.text);
        EXPECT_EQ (row.updateButton.isEnabled(), c.enabled);
    }
    row.checker->checkRunning = false;

    row.setSize (268, 30);
    // The button takes 140 at the right, 268 - 140 = 128, and the label gets what is left minus a
    // gap of 8.
    EXPECT_EQ (row.updateButton.getBounds(), juce::Rectangle<int> (128, 0, 140, 30));
    EXPECT_EQ (row.versionLabel.getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
    // Narrower than the button's usual 140: the button shrinks to the row, and the label's width
    // stops at 0 instead of going negative.
    row.setSize (100, 30);
    EXPECT_EQ (row.updateButton.getBounds(), juce::Rectangle<int> (0, 0, 100, 30));
    EXPECT_EQ (row.versionLabel.getWidth(), 0);
}

TEST_F (WelcomeUpdateRowTest, ACheckThatCannotAskTheServiceSaysSo)
{
    // One complete model lets the registry load, so the single dialog expected below is the one
    // from the check.
    writeModel ("plain", R"({"devices":[{"devicename":"Plain","protocol":3,"modelid":["00","01","52"],"type":0}],
        "functions":[{"name":"General","type":0}]})");
    load();
    ASSERT_NE (core->cloudClient, nullptr);
    core->cloudClient->setService ({}); // no address or credentials, as in the default build
    AppUpdateRow row;
    row.updateButton.triggerClick();
    // triggerClick() only posts the click, so the check starts when the messages run.
    SimulatedMidiRig::runPendingMessages();

    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Check for Updates");
    EXPECT_EQ (dialogs.requests[0].text, "No update server is configured for this copy of Voxmaranth.");
    // The button must not be left at "Checking..." after a check that could not start.
    EXPECT_EQ (row.updateButton.getButtonText(), "Check for Updates");
}
