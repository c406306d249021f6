/*
 * Exercises four small controls by feeding them made-up mouse events or clicks, rendering them to
 * images and reading back bounds, colours and state. Expected positions are worked out from the
 * sizes set in each test, so a change to a control's margins shows up here as a changed number.
 * Selection and folding are checked through the callbacks they run as well as through the state
 * they leave.
 */
#include "widgets/CustomGroupComponent.h"
#include "widgets/CustomSwitch.h"
#include "widgets/Line.h"
#include "widgets/SegmentedControl.h"
#include "widgets/ThemeColours.h"
#include "WidgetTestSupport.h"

using namespace Zandorvik;
using namespace WidgetTestSupport;

namespace
{
// Makes clicked() callable from the tests, so the switch's own reaction can be run apart from the
// button's click handling.
struct ClickableSwitch : CustomSwitch
{
    using CustomSwitch::clicked;
};

int brightness (juce::Colour c)
{
    return c.getRed() + c.getGreen() + c.getBlue();
}
} // namespace

// With a border of 1, the first segment ends at 1 + 99.33 = 100.33. The outer presses need
// limiting: x = 299 gives 298 / 99.33 = 3, one past the last index, and x = 0 lies before the
// first segment.
TEST (SegmentedControl, PressSelectsTheSegmentUnderThePointer)
{
    struct Case { float x; int expected; };
    // 300 wide, three segments of 298 / 3: x = 100 is still just inside the first.
    const Case cases[] { { 1, 0 }, { 0, 0 }, { 100, 0 }, { 101, 1 }, { 199, 1 }, { 200, 2 }, { 299, 2 } };

    for (auto& c : cases)
    {
        SegmentedControl control ({ "Single", "Multiple", "Librarian" });
        control.setSize (300, 30);
        // Starts with nothing selected, so that a press on segment 0 is a change and gets reported
        // too.
        control.selectedIndex = -1;
        std::vector<int> selected;
        control.onSelect = [&] (int index) { selected.push_back (index); };

        control.mouseDown (mouseAt (control, { c.x, 15 }));
        EXPECT_EQ (control.selectedIndex, c.expected) << c.x;
        EXPECT_EQ (selected, std::vector<int> { c.expected }) << c.x;

        control.mouseDown (mouseAt (control, { c.x, 15 }));
        EXPECT_EQ (selected.size(), 1u) << "a press on the selected segment reports nothing";
    }
}

// The border takes 2 from the width, so widths of 2, 1 and 0 leave nothing or less to divide among
// the segments, and an empty list leaves no segments to divide by. Both pressing and painting have
// to cope with that.
TEST (SegmentedControl, IgnoresPressesWithoutRoomOrSegments)
{
    struct Case { int width; juce::StringArray texts; };
    const Case cases[] { { 2, { "A", "B" } }, { 1, { "A", "B" } }, { 0, { "A", "B" } }, { 300, {} } };

    for (auto& c : cases)
    {
        SegmentedControl control (c.texts);
        control.setSize (c.width, 30);
        control.selectedIndex = -1;
        int calls = 0;
        control.onSelect = [&] (int) { ++calls; };

        control.mouseDown (mouseAt (control, { 1, 15 }));
        EXPECT_EQ (control.selectedIndex, -1) << c.width;
        EXPECT_EQ (calls, 0) << c.width;
        EXPECT_NO_FATAL_FAILURE (render (control));
    }
}

TEST (SegmentedControl, LeavesTheSelectedSegmentsEdgesUnseparated)
{
    // Empty texts keep caption pixels out of the comparison.
    SegmentedControl control ({ "", "", "", "" });
    control.setSize (300, 30);
    control.selectedIndex = 1;
    const auto image = render (control);

    // Segments are 74.5 wide; separators sit at i * 74.5 + 1.
    const auto background = image.getPixelAt (40, 25);
    // Separators 1 and 2, near x = 75 and 150, border the selected segment and are left out; the
    // third, at 224.5, is drawn. A missing separator is recognised by its column having the same
    // colour at y = 15 and y = 25.
    for (auto [x, drawn] : { std::pair { 75, false }, { 150, false }, { 224, true } })
    {
        const auto pixel = image.getPixelAt (x, 15);
        if (drawn)
            EXPECT_GT (brightness (pixel), brightness (background) + 20) << x;
        else
            EXPECT_EQ (pixel, image.getPixelAt (x, 25)) << x;
    }
}

// The track takes the rightmost 60, so it starts at 200 - 60 = 140. The knob is inset by 2 and
// measures 24 - 4 = 20: off it starts at 140 + 2 = 142, and on at 200 - 2 - 20 = 178.
TEST (CustomSwitch, TrackAndKnobFollowTheState)
{
    EXPECT_EQ (CustomSwitch::trackBounds (200, 24), juce::Rectangle<float> (140, 0, 60, 24));
    EXPECT_EQ (CustomSwitch::knobBounds (200, 24, false), juce::Rectangle<float> (142, 2, 20, 20));
    EXPECT_EQ (CustomSwitch::knobBounds (200, 24, true), juce::Rectangle<float> (178, 2, 20, 20));

    ClickableSwitch sw;
    sw.setSize (200, 24);
    EXPECT_EQ (sw.getName(), "CustomSwitch");
    for (bool on : { false, true })
    {
        sw.setToggleState (on, juce::dontSendNotification);
        const auto image = render (sw);
        // x = 190 is on the knob when the switch is on and x = 150 when it is off; otherwise each
        // shows the track. Alpha is forced to full on the drawn pixel, so only the colour is
        // compared.
        EXPECT_EQ (image.getPixelAt (190, 12).withAlpha ((juce::uint8) 255), on ? juce::Colours::white : greyColour700);
        EXPECT_EQ (image.getPixelAt (150, 12).withAlpha ((juce::uint8) 255), on ? themeColour800 : juce::Colours::white);
    }
}

TEST (CustomSwitch, ClickFlipsTheStateWithoutAStateNotification)
{
    ClickableSwitch sw;
    int notifications = 0;
    sw.onStateChange = [&] { ++notifications; };
    sw.onClick = [&] { ++notifications; };

    // Called directly, which leaves out the notifications the button sends around a real click.
    sw.clicked();
    EXPECT_TRUE (sw.getToggleState());
    sw.clicked();
    EXPECT_FALSE (sw.getToggleState());
    EXPECT_EQ (notifications, 0) << "the framework's click notification follows clicked(), not from it";
}

// Without a title the framed variant falls back to "Other", while the compact one creates no label
// at all. The compact variant has no underline even when it is titled.
TEST (CustomGroupComponent, TitleAndUnderlineByVariant)
{
    CustomGroupComponent framed ("", false);
    ASSERT_NE (framed.getTitleLabel(), nullptr);
    EXPECT_EQ (framed.getTitleLabel()->getText(), "Other");
    EXPECT_EQ (framed.getTitleLabel()->findColour (juce::Label::textColourId), themeColour800);
    ASSERT_NE (framed.getUnderline(), nullptr);
    EXPECT_EQ (framed.getUnderline()->getLineColour(), themeColour800);

    CustomGroupComponent compactEmpty ("", true);
    EXPECT_EQ (compactEmpty.getTitleLabel(), nullptr);
    EXPECT_EQ (compactEmpty.getUnderline(), nullptr);

    CustomGroupComponent compact ("Envelope", true);
    compact.setSize (200, 100);
    EXPECT_EQ (compact.getTitleLabel()->findColour (juce::Label::textColourId), greyColour700);
    EXPECT_EQ (compact.getTitleLabel()->getBounds(), juce::Rectangle<int> (10, 0, 180, 30));
    EXPECT_EQ (compact.getUnderline(), nullptr);
}

TEST (CustomGroupComponent, FoldButtonMakesRoomAndRunsTheAction)
{
    CustomGroupComponent group ("Oscillator", false);
    group.setSize (500, 300);
    EXPECT_EQ (group.getTitleLabel()->getBounds(), juce::Rectangle<int> (20, 10, 464, 30));
    EXPECT_EQ (group.getUnderline()->getBounds(), juce::Rectangle<int> (20, 40, 460, 1));
    EXPECT_EQ (group.getFoldButton(), nullptr);

    int folds = 0;
    // The size is already set, so adding the button has to lay out the group again by itself. The
    // title shrinks from 464 to 432 and now ends at 20 + 432 = 452, 8 before the button.
    group.configureAsCollapsibleGroup ([&] { ++folds; });
    auto* fold = group.getFoldButton();
    ASSERT_NE (fold, nullptr);
    EXPECT_EQ (fold->getBounds(), juce::Rectangle<int> (460, 17, 20, 20));
    EXPECT_EQ (fold->getButtonText(), "-");
    EXPECT_EQ (fold->getTooltip(), "Fold / unfold group");
    EXPECT_EQ (group.getTitleLabel()->getBounds(), juce::Rectangle<int> (20, 10, 432, 30));
    EXPECT_TRUE (group.expanded);

    click (fold);
    EXPECT_EQ (folds, 1);

    // The compact variant ignores the request and gets no button.
    CustomGroupComponent compact ("Sub", true);
    compact.configureAsCollapsibleGroup ([&] { ++folds; });
    EXPECT_EQ (compact.getFoldButton(), nullptr);
}

TEST (CustomGroupComponent, ShowsAChangedTitleOnTheNextPaint)
{
    CustomGroupComponent group ("Before", false);
    group.setSize (300, 100);
    // The title is a plain field that tells nobody when it changes; the label catches up when the
    // group is painted.
    group.title = "After";
    render (group);
    EXPECT_EQ (group.getTitleLabel()->getText(), "After");
}

// A line without a colour of its own falls back to grey, and one set through the colour id takes
// precedence.
TEST (Line, DrawsItsColourOrLightGrey)
{
    Line line;
    line.setSize (10, 1);
    EXPECT_EQ (render (line).getPixelAt (5, 0), greyColour300);
    line.setColour (Line::lineColourId, themeColour800);
    EXPECT_EQ (render (line).getPixelAt (5, 0), themeColour800);
}
