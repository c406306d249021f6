/*
 * Checks the look's typefaces, colours, button drawing and layout arithmetic. Most of the geometry
 * comes from static functions that are called with plain sizes, so those tests need no window.
 * Button backgrounds are drawn into an image and judged by single pixels. Buttons made by the look
 * come back as raw pointers, which the tests put into unique_ptr at once because the caller owns
 * them.
 */
#include "widgets/MyLookAndFeel.h"
#include "widgets/ThemeColours.h"
#include "WidgetTestSupport.h"

using namespace Zandorvik;
using namespace WidgetTestSupport;

namespace
{
juce::Colour centrePixel (const juce::Image& image)
{
    return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
}

// Compares each channel, alpha included, within 3 steps. At half alpha a rounding error in the
// stored channel doubles when it is converted back, so exact equality would fail on correct
// drawing.
void expectSameColour (juce::Colour actual, juce::Colour expected, const std::string& context)
{
    // Slack for the renderer's premultiplied storage at half alpha.
    const auto close = [] (int a, int b) { return std::abs (a - b) <= 3; };
    EXPECT_TRUE (close (actual.getRed(), expected.getRed()) && close (actual.getGreen(), expected.getGreen())
                 && close (actual.getBlue(), expected.getBlue()) && close (actual.getAlpha(), expected.getAlpha()))
        << context << ": got " << actual.toDisplayString (true) << ", expected " << expected.toDisplayString (true);
}
} // namespace

// JUCE draws blank text without complaint when it finds no typeface, so this must fail loudly.
TEST (ShippedTypeface, LoadsAndIsUsedForTheDefaultSansSerif)
{
    for (bool bold : { false, true })
    {
        auto face = MyLookAndFeel::getShippedTypeface (bold);
        ASSERT_NE (face, nullptr) << "the shipped " << (bold ? "bold" : "regular") << " typeface could not be loaded";
        EXPECT_EQ (face->getName(), "DejaVu Sans");
        EXPECT_EQ (face->getStyle(), bold ? "Bold" : "Book");
    }

    DefaultLook defaultLook;
    // These fonts name no typeface, so they resolve through the default sans serif. The
    // comparisons below are between pointers, which also requires getShippedTypeface to hand out
    // the same object on repeated calls.
    const juce::Font regular (15.0f), bold (15.0f, juce::Font::bold);
    EXPECT_EQ (regular.getTypefacePtr(), MyLookAndFeel::getShippedTypeface (false));
    EXPECT_EQ (bold.getTypefacePtr(), MyLookAndFeel::getShippedTypeface (true));
    EXPECT_GT (regular.getStringWidthFloat ("Please wait..."), 50.0f) << "text measures as blank";
}

TEST (MyLookAndFeel, SetsItsColourTable)
{
    const MyLookAndFeel look;
    const std::vector<std::pair<int, juce::Colour>> expected {
        { 0x1006502, themeColour800 }, { 0x1000e00, themeColour800 }, { 0x1006501, greyColour700 },
        { 0x1006503, juce::Colour (0xFF808080) }, { 0x1000700, greyColour800 }, { 0x1000600, greyColour200 },
        { 0x1000900, themeColour800 }, { 0x1000800, greyColour900 }, { 0x1001b00, themeColour500 },
        { 0x1001c00, greyColour1000 }, { 0x1001c10, themeColour700 }, { 0x1001800, greyColour800 },
        { 0x1001810, greyColour200 }, { 0x1001820, greyColour700 }, { 0x1000100, themeColour800 },
        { 0x1000101, themeColour800 }, { 0x1000102, greyColour200 }, { 0x1000103, greyColour900 },
    };
    // The id is printed in hexadecimal on failure, so that it can be looked up in the table above.
    for (auto& [id, colour] : expected)
        EXPECT_EQ (look.findColour (id), colour) << std::hex << id;
}

// The body is the button's area less 2 on each side, and its size stops at zero: 4 wide gives 4 -
// 4 = 0, and 3 wide gives 0 and not -1. The radius depends on the body's height, not the button's:
// a 24 high button has a body of 20 and radius 4, while 23 gives 19 and radius 2.
TEST (MyLookAndFeel, ButtonBodyAndCorner)
{
    struct Case { int w, h; juce::Rectangle<float> body; float radius; };
    const Case cases[] {
        { 100, 24, { 2, 2, 96, 20 }, 4.0f },
        { 100, 23, { 2, 2, 96, 19 }, 2.0f },
        { 4, 30, { 2, 2, 0, 26 }, 4.0f },
        { 3, 3, { 2, 2, 0, 0 }, 2.0f },
    };
    for (auto& c : cases)
    {
        const auto body = MyLookAndFeel::buttonBody ({ 0, 0, c.w, c.h });
        EXPECT_EQ (body, c.body) << c.w << " x " << c.h;
        EXPECT_EQ (MyLookAndFeel::buttonCornerRadius (body.getHeight()), c.radius) << c.w << " x " << c.h;
    }
}

// A press outranks hovering, giving contrast 0.3 and not 0.1. A toggling button that is off stays
// grey whatever the pointer does, and a disabled one is drawn at half alpha.
TEST (MyLookAndFeel, ButtonBackgroundColourByState)
{
    MyLookAndFeel look;
    const auto on = themeColour800;
    struct Case { const char* name; bool toggles, toggled, highlighted, down, enabled; juce::Colour expected; };
    const Case cases[] {
        { "plain", false, false, false, false, true, on },
        { "plain hovered", false, false, true, false, true, on.contrasting (0.1f) },
        { "plain pressed", false, false, true, true, true, on.contrasting (0.3f) },
        { "toggling off", true, false, false, false, true, greyColour700 },
        { "toggling off, hovered and pressed", true, false, true, true, true, greyColour700 },
        { "toggling on, hovered", true, true, true, false, true, on.contrasting (0.1f) },
        { "disabled", false, false, false, false, false, on.withAlpha ((juce::uint8) 128) },
    };

    for (auto& c : cases)
    {
        juce::Component parent;
        juce::TextButton button;
        parent.addAndMakeVisible (button);
        // Disabling the parent leaves the button's own flag set, so the look has to ask for the
        // effective state that includes the parents.
        parent.setEnabled (c.enabled);
        button.setSize (60, 30);
        button.setClickingTogglesState (c.toggles);
        button.setToggleState (c.toggled, juce::dontSendNotification);

        // The image starts out cleared, which the inset check below relies on: a pixel that
        // nothing draws on keeps alpha 0.
        juce::Image image (juce::Image::ARGB, 60, 30, true);
        juce::Graphics g (image);
        // Hover and press are passed as arguments, so no mouse events are needed to reach those
        // states.
        look.drawButtonBackground (g, button, on, c.highlighted, c.down);
        expectSameColour (centrePixel (image), c.expected, c.name);
        EXPECT_EQ (image.getPixelAt (1, 15).getAlpha(), 0) << c.name << ": the body is inset by 2";
    }
}

// An enabled component leaves the alpha as it is, and a disabled parent halves it. Exact halves go
// to the even neighbour: 255 gives 127.5 and then 128, while 0x21 is 33 and gives 16.5 and then
// 16. Rounding half up would turn the second into 17, and truncating would turn the first into
// 127.
TEST (MyLookAndFeel, AlphaFactorHalvesToEven)
{
    juce::Component parent, child;
    parent.addChildComponent (child);
    EXPECT_EQ (MyLookAndFeel::atAlphaFactor (juce::Colour (0x21FFFFFF), child).getAlpha(), 0x21);
    parent.setEnabled (false);
    EXPECT_EQ (MyLookAndFeel::atAlphaFactor (juce::Colour (0xFFFFFFFF), child).getAlpha(), 128); // 127.5
    EXPECT_EQ (MyLookAndFeel::atAlphaFactor (juce::Colour (0x21FFFFFF), child).getAlpha(), 16);  // 16.5
}

// The font is three quarters of the height, up to 15: a height of 16 gives 12, and 40 gives 15.
// The tick box is 1.1 times the font and centred, so at height 16 it measures 13.2 and starts at
// (16 - 13.2) / 2 = 1.4. The caption starts 10 past the box's rounded width, 13 + 10 = 23, and
// ends 2 before the right edge. A width of 16.5 counts as 16, hence 26.
TEST (MyLookAndFeel, ToggleButtonLayout)
{
    struct Case { int h; float fontSize; juce::Rectangle<float> box; int captionX; };
    const Case cases[] {
        { 16, 12.0f, { 4.0f, 1.4f, 13.2f, 13.2f }, 23 },
        { 20, 15.0f, { 4.0f, 1.75f, 16.5f, 16.5f }, 26 },
        { 40, 15.0f, { 4.0f, 11.75f, 16.5f, 16.5f }, 26 },
    };
    for (auto& c : cases)
    {
        const auto layout = MyLookAndFeel::toggleLayout (200, c.h);
        EXPECT_FLOAT_EQ (layout.fontSize, c.fontSize) << c.h;
        EXPECT_NEAR (layout.tickBox.getX(), c.box.getX(), 1e-4) << c.h;
        EXPECT_NEAR (layout.tickBox.getY(), c.box.getY(), 1e-4) << c.h;
        EXPECT_NEAR (layout.tickBox.getWidth(), c.box.getWidth(), 1e-4) << c.h;
        EXPECT_EQ (layout.caption, juce::Rectangle<int> (c.captionX, 0, 200 - c.captionX - 2, c.h)) << c.h;
    }
}

// The height is scaled by available / text width, so 15 * 100 / 150 = 10, while 15 * 100 / 400 =
// 3.75 is raised to 9. An empty text keeps its height even when the available width is negative.
TEST (MyLookAndFeel, ComboLabelShrinksToFitButNotBelowNine)
{
    struct Case { float height, textWidth, available, expected; };
    const Case cases[] {
        { 15, 80, 100, 15 },  // fits
        { 15, 150, 100, 10 }, // shrinks in proportion
        { 15, 400, 100, 9 },  // never below 9
        { 15, 0, -5, 15 },    // no text
    };
    for (auto& c : cases)
        EXPECT_FLOAT_EQ (MyLookAndFeel::fittedComboLabelHeight (c.height, c.textWidth, c.available), c.expected)
            << c.textWidth << " in " << c.available;
}

TEST (MyLookAndFeel, TitleBarButtons)
{
    MyLookAndFeel look;
    const std::pair<int, const char*> named[] { { 1, "minimise" }, { 2, "maximise" }, { 4, "close" } };
    std::vector<std::unique_ptr<juce::Button>> buttons;
    for (auto& [type, name] : named)
    {
        buttons.emplace_back (look.createDocumentWindowButton (type));
        ASSERT_NE (buttons.back(), nullptr) << name;
        EXPECT_EQ (buttons.back()->getName(), name);
        EXPECT_NE (dynamic_cast<juce::ShapeButton*> (buttons.back().get()), nullptr);
    }
    // The button types are single bits, so 3 is a combination of two of them and names no button.
    // The unique_ptr frees a button that is returned unexpectedly.
    for (int type : { 3, 8 })
        EXPECT_EQ (std::unique_ptr<juce::Button> (look.createDocumentWindowButton (type)), nullptr) << type;

    auto* minimise = buttons[0].get();
    auto* maximise = buttons[1].get();
    auto* close = buttons[2].get();
    const juce::Rectangle<int> titleBar { 0, 0, 500, 30 };

    // Buttons are placed from the right in the order given: the first starts 26 before the bar's
    // end, 500 - 26 = 474, and each further one 22 to the left. Their size is 16, so centring in a
    // height of 30 puts them at y = 7.
    MyLookAndFeel::layoutTitleBarButtons (titleBar, { close, maximise, minimise });
    EXPECT_EQ (close->getBounds(), juce::Rectangle<int> (474, 7, 16, 16));
    EXPECT_EQ (maximise->getBounds(), juce::Rectangle<int> (452, 7, 16, 16));
    EXPECT_EQ (minimise->getBounds(), juce::Rectangle<int> (430, 7, 16, 16));

    // A null entry takes up no slot, so the next button moves into its place at 452.
    MyLookAndFeel::layoutTitleBarButtons (titleBar, { close, nullptr, minimise });
    EXPECT_EQ (minimise->getBounds(), juce::Rectangle<int> (452, 7, 16, 16));
}

TEST (MyLookAndFeel, SliderButtonsAreTextButtons)
{
    MyLookAndFeel look;
    juce::Slider slider;
    for (bool increment : { true, false })
    {
        // The caller owns the new button; the slider isn't its parent here.
        std::unique_ptr<juce::Button> button (look.createSliderButton (slider, increment));
        EXPECT_EQ (button->getButtonText(), increment ? "+" : "-");
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), greyColour700);
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), themeColour800);
    }
}
