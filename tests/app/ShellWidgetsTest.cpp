/*
 * Checks the layout and button behaviour of the demo banner and the about page without showing
 * either in a window. Sizes are set directly and the resulting bounds compared with fixed numbers,
 * and clicks are made by calling onClick. The state of the update check is written into the shared
 * checker, after which the page is told to refresh its button.
 */
#include <gtest/gtest.h>

#include "app/AboutPanel.h"
#include "app/DemoModeBanner.h"
#include "core/CoreController.h"
#include "platform/SystemRequirement.h"
#include "support/ManualScheduler.h"
#include "widgets/WidgetTestSupport.h"

TEST (DemoBanner, ButtonAndExplanationAreas)
{
    struct Case { int w, h; juce::Rectangle<int> button; int explanationWidth; };
    // At 800 x 32 the button ends 8 pixels from the right edge (698 + 94 = 792) and is centred in
    // height. At width 100 it shrinks to 100 - 2 * 8 = 84 and leaves no room for the explanation;
    // at height 10 the 5 pixels above and below leave it a height of 0.
    const Case cases[] = {
        { 800, 32, { 698, 5, 94, 22 }, 572 },
        { 100, 32, { 8, 5, 84, 22 }, 0 },
        { 800, 10, { 698, 5, 94, 0 }, 572 },
    };
    for (auto& c : cases)
    {
        DemoModeBanner banner;
        banner.setSize (c.w, c.h);
        EXPECT_EQ (banner.exitButton.getBounds(), c.button) << c.w << "x" << c.h;
        EXPECT_EQ (DemoModeBanner::explanationArea (c.w, c.h, banner.exitButton.getWidth()).getWidth(), c.explanationWidth);
    }
}

TEST (DemoBanner, ExitCallsTheOwnerWhenSet)
{
    DemoModeBanner banner;
    banner.exitButton.onClick(); // nothing set: nothing happens
    int exits = 0;
    banner.onExit = [&] { ++exits; };
    banner.exitButton.onClick();
    EXPECT_EQ (exits, 1);
}

class AboutPageTest : public ::testing::Test
{
protected:
    // Deletes the singleton so that no test inherits the core of the one before. The clock is a
    // member and is destroyed only after this has run.
    void TearDown() override { CoreController::deleteInstance(); }
    ManualScheduler clock;
};

TEST_F (AboutPageTest, RowsUnderTheLogoCentredOnThePage)
{
    AboutPanel page;
    page.setSize (800, 600);
    // The logo is centred: (800 - 469) / 2 gives 165 in whole pixels. The rows below are 40 high
    // with gaps of 5, so their tops step by 45 from 180 to 315.
    EXPECT_EQ (page.logoButton.getBounds(), juce::Rectangle<int> (165, 0, 469, 160));
    EXPECT_EQ (page.versionRow->getBounds(), juce::Rectangle<int> (20, 180, 760, 40));
    EXPECT_EQ (page.releaseDateRow->getY(), 225);
    EXPECT_EQ (page.osRequirementsRow->getY(), 270);
    EXPECT_EQ (page.updateCheckRow->getY(), 315);
    EXPECT_EQ (page.versionRow->rightLabel.getText(), "3.3.4");
    EXPECT_EQ (page.releaseDateRow->rightLabel.getText(), "30th,Jun,2026");
    EXPECT_EQ (page.waveform.getBounds(), page.getLocalBounds());
}

TEST_F (AboutPageTest, TheRequirementIsThisPlatformsOnOneLine)
{
    // Declared before the page so that it outlives it, and so that the page is built and measured
    // under this look.
    WidgetTestSupport::DefaultLook appLook;
    AboutPanel page;
    page.setSize (800, 600);
    auto& value = page.osRequirementsRow->rightLabel;
    EXPECT_EQ (page.osRequirementsRow->leftLabel.getText(), "OS Requirements");
    EXPECT_EQ (value.getText(), SystemRequirement::text());
    EXPECT_EQ (value.getTooltip(), SystemRequirement::text());
   #if JUCE_LINUX
    EXPECT_TRUE (value.getText().startsWith ("Linux")) << value.getText();
    EXPECT_FALSE (value.getText().containsIgnoreCase ("macOS")) << value.getText();
   #endif

    // The label draws its text whole on one line when it fits the width inside its border.
    const auto font = value.getLookAndFeel().getLabelFont (value);
    const auto room = value.getBorderSize().subtractedFrom (value.getLocalBounds());
    EXPECT_LE (font.getStringWidthFloat (value.getText()), (float) room.getWidth())
        << value.getText() << " in " << room.getWidth() << " pixels";
}

TEST_F (AboutPageTest, CheckButtonFollowsOnlyAUserCheck)
{
    AboutPanel page;
    // Points at the one checker shared by the whole process, so flags set through it are the ones
    // the page sees.
    juce::SharedResourcePointer<AppUpdateChecker> checker;
    struct Case { bool running, silent; bool enabled; const char* text; };
    // Only a check that is running and not silent disables the button; a silent one leaves it
    // looking idle.
    const Case cases[] = {
        { true, false, false, "Checking..." },
        { true, true, true, "Check" },
        { false, false, true, "Check" },
    };
    for (auto& c : cases)
    {
        checker->checkRunning = c.running;
        checker->silentCheck = c.silent;
        page.updateCheckButtonState();
        EXPECT_EQ (page.checkButton->isEnabled(), c.enabled);
        EXPECT_EQ (page.checkButton->getButtonText(), c.text);
    }
}
