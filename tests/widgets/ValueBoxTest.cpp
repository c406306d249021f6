/*
 * Works a ValueBox through its own buttons and text field, as a user would, and compares the
 * public value, the shown text and the listener's calls. Steps and typed entries run from a table
 * with a fresh box per row, so no row inherits a value from another. The other tests fix the odd
 * ends of the range, the layout in pixels and the hover colours.
 */
#include "widgets/ThemeColours.h"
#include "widgets/ValueBox.h"
#include "WidgetTestSupport.h"

using namespace Zandorvik;
using namespace WidgetTestSupport;

namespace
{
struct Recorder : ValueBox::Listener
{
    void valueBoxValueChanged (ValueBox* box) override { values.push_back (box->value); }
    std::vector<int> values;
};

juce::TextEditor& editor (ValueBox& box)
{
    return *findChildWithId<juce::TextEditor> (box, "value_text");
}
} // namespace

TEST (ValueBox, StepsAndTypedEntriesStayInRange)
{
    // A non-null typed wins over direction, so the 1 in "typed below" has no effect.
    struct Case { const char* name; int start; const char* typed; int direction; int expected; };
    // A start of 40 is taken as it is: up gives 41, cut to 16, while down gives 39, which stays
    // above the maximum. 4294967301 is 2^32 + 5, so a wrapped conversion would end at 5 instead of
    // 16.
    const Case cases[] {
        { "- at the minimum", 1, nullptr, -1, 1 },
        { "+ at the maximum", 16, nullptr, +1, 16 },
        { "+ inside", 7, nullptr, +1, 8 },
        { "- inside", 7, nullptr, -1, 6 },
        { "+ above the maximum", 40, nullptr, +1, 16 },
        { "- above the maximum", 40, nullptr, -1, 39 },
        { "typed above", 5, "20", 0, 16 },
        { "typed below", 5, "0", 1, 1 },
        { "typed decimal", 5, "1.5", 0, 1 },
        { "typed minus inside", 9, "5-3", 0, 5 },
        { "typed lone minus", 9, "-", 0, 1 },
        { "typed double minus", 9, "--3", 0, 1 },
        { "typed nothing", 9, "", 0, 1 },
        { "typed beyond 32 bits", 9, "4294967301", 0, 16 },
        { "typed, 20 characters", 9, "00000000000000099999", 0, 9 },
    };

    for (auto& c : cases)
    {
        ValueBox box ("Channel", 1, 16);
        Recorder recorder;
        box.addListener (&recorder);
        box.setValue (c.start);
        EXPECT_EQ (editor (box).getText(), juce::String (c.start)) << c.name;

        if (c.typed != nullptr)
            typeAndConfirm (editor (box), c.typed);
        else
            click (findChildNamed<juce::TextButton> (box, c.direction > 0 ? ">" : "<"));

        EXPECT_EQ (box.value, c.expected) << c.name;
        EXPECT_EQ (editor (box).getText(), juce::String (c.expected)) << c.name;
        // Exactly one call: setValue() ran with the recorder attached, so it must stay silent,
        // while "-" at the minimum must report although the value stays 1.
        EXPECT_EQ (recorder.values, std::vector<int> { c.expected }) << c.name;
    }
}

TEST (ValueBox, StartsAtTheMinimumAndFiltersTypedText)
{
    ValueBox box ("Channel", 1, 16);
    EXPECT_EQ (box.value, 1);
    EXPECT_EQ (editor (box).getText(), "1");
    EXPECT_EQ (box.getComponentID(), "Channel");

    editor (box).clear();
    // insertTextAtCaret() passes through the editor's input filter, as typing does.
    editor (box).insertTextAtCaret ("12ab34");
    EXPECT_EQ (editor (box).getText(), "1234");
    EXPECT_EQ (box.value, 1) << "a typed text counts only once confirmed";
}

TEST (ValueBox, MinimumAboveMaximumEndsAtTheMaximum)
{
    // The maximum is applied last: 5 rises to 10, then drops to 3. The other order would end at
    // 10.
    ValueBox box ("", 10, 3);
    typeAndConfirm (editor (box), "5");
    EXPECT_EQ (box.value, 3);
}

TEST (ValueBox, OwnerMayChangeTheRange)
{
    ValueBox box ("", 0, 10);
    box.maxValue = 20;
    typeAndConfirm (editor (box), "15");
    EXPECT_EQ (box.value, 15);
}

TEST (ValueBox, LaysOutWithAndWithoutTitle)
{
    ValueBox plain ("", 0, 10);
    EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (0, 0, 100, 30));
    EXPECT_EQ (findFirstChild<juce::Label> (plain), nullptr);
    EXPECT_EQ (findChildNamed<juce::TextButton> (plain, "<")->getBounds(), juce::Rectangle<int> (0, 0, 34, 30));
    // The 100 pixels are 34 + 2 + 28 + 2 + 34.
    EXPECT_EQ (editor (plain).getBounds(), juce::Rectangle<int> (36, 0, 28, 30));
    EXPECT_EQ (findChildNamed<juce::TextButton> (plain, ">")->getBounds(), juce::Rectangle<int> (66, 0, 34, 30));

    ValueBox titled ("Channel:", 0, 10);
    EXPECT_EQ (titled.getBounds(), juce::Rectangle<int> (0, 0, 200, 30));
    auto* title = findFirstChild<juce::Label> (titled);
    ASSERT_NE (title, nullptr);
    EXPECT_EQ (title->getText(), "Channel");
    EXPECT_EQ (title->getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
    EXPECT_EQ (findChildNamed<juce::TextButton> (titled, "<")->getBounds(), juce::Rectangle<int> (137, 0, 20, 30));
    EXPECT_EQ (editor (titled).getBounds(), juce::Rectangle<int> (157, 0, 26, 30));
    EXPECT_EQ (findChildNamed<juce::TextButton> (titled, ">")->getBounds(), juce::Rectangle<int> (183, 0, 20, 30));

    // Blanks still count as a title for the width and the label, though the label's text ends up
    // empty.
    ValueBox blanks ("   ", 0, 10);
    EXPECT_EQ (blanks.getWidth(), 200);
    ASSERT_NE (findFirstChild<juce::Label> (blanks), nullptr);
    EXPECT_EQ (findFirstChild<juce::Label> (blanks)->getText(), "");
}

TEST (ValueBox, HoverLightensTheFieldUntilThePointerLeavesIt)
{
    ValueBox box ("Channel", 0, 10);
    auto& plus = *findChildNamed<juce::TextButton> (box, ">");

    box.mouseEnter (mouseAt (plus, { 5, 5 }));
    EXPECT_EQ (box.getBackgroundColour(), greyColour700);
    EXPECT_EQ (findFirstChild<juce::Label> (box)->findColour (juce::Label::textColourId), themeColour800);

    // y 10 is within the box's 30 rows, so leaving the button keeps the hover; y 40 below is
    // outside and ends it.
    box.mouseExit (leaving (plus, box, { 20, 10 }));
    EXPECT_EQ (box.getBackgroundColour(), greyColour700);

    box.mouseExit (leaving (plus, box, { 20, 40 }));
    EXPECT_EQ (box.getBackgroundColour(), greyColour800);
    EXPECT_EQ (findFirstChild<juce::Label> (box)->findColour (juce::Label::textColourId), greyColour400);
}
