/*
 * Checks the titled control in its three forms: one list, two lists, and a list with a number that
 * can be stepped or typed. Children are found by component id, name or type and then operated as a
 * user would, while a recording listener notes what is reported. Values set from code go through
 * setValue and setValue2 and must leave that record unchanged. The last tests cover layout and the
 * hover state.
 */
#include "widgets/ThemeColours.h"
#include "widgets/TitleCombobox.h"
#include "WidgetTestSupport.h"

using namespace Zandorvik;
using namespace WidgetTestSupport;

namespace
{
// Copies the box's values during the call, so the tests also prove that the new value is stored
// before listeners are told.
struct Recorder : TitleCombobox::Listener
{
    void titleComboboxChanged (TitleCombobox* box, int which) override
    {
        calls.push_back ({ which, box->value, box->value2 });
    }
    struct Call { int which, value, value2; };
    std::vector<Call> calls;
};

// Throws when the list is missing, so the test fails with the id in its message instead of using a
// null pointer.
juce::ComboBox& list (TitleCombobox& box, const char* id)
{
    auto* found = findChildWithId<juce::ComboBox> (box, id);
    if (found == nullptr)
        throw std::runtime_error (std::string ("no list ") + id);
    return *found;
}

// For the number form only; the other forms have no editor to find.
juce::TextEditor& numberEditor (TitleCombobox& box)
{
    return *findFirstChild<juce::TextEditor> (box);
}

/** The user picks an item from a list's drop-down. */
void pick (juce::ComboBox& comboBox, int itemIndex)
{
    // The synchronous notification runs the listeners before returning, so the record can be
    // checked right away without a message loop.
    comboBox.setSelectedItemIndex (itemIndex, juce::sendNotificationSync);
}
} // namespace

TEST (TitleCombobox, SingleListSkipsEmptyTextsAndSelectsTheFirstItem)
{
    TitleCombobox box ("Mode:", { "A", "", "C" }, true);
    Recorder recorder;
    box.addListener (&recorder);

    EXPECT_EQ (box.getComponentID(), "Mode:");
    auto& main = list (box, "combobox1");
    // Item ids keep the position in the given texts plus one, so "C" has id 3 although it is the
    // second item. The value counts the items actually listed, which makes it 1 for "C".
    ASSERT_EQ (main.getNumItems(), 2);
    EXPECT_EQ (main.getItemId (0), 1);
    EXPECT_EQ (main.getItemId (1), 3);
    EXPECT_EQ (main.getSelectedId(), 1);
    EXPECT_EQ (findChildWithId<juce::ComboBox> (box, "combobox2"), nullptr);
    EXPECT_EQ (findFirstChild<juce::TextEditor> (box), nullptr);

    pick (main, 1);
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0].which, 0);
    EXPECT_EQ (recorder.calls[0].value, 1);

    struct Case { int index; int expectedValue; int expectedId; };
    // The cases share one box, so an index outside the list, 2 or -1, leaves the value and
    // selection of the case before it.
    const Case cases[] { { 0, 0, 1 }, { 1, 1, 3 }, { 2, 1, 3 }, { -1, 1, 3 } };
    for (auto& c : cases)
    {
        box.setValue (c.index);
        EXPECT_EQ (box.value, c.expectedValue) << c.index;
        EXPECT_EQ (main.getSelectedId(), c.expectedId) << c.index;
    }
    EXPECT_EQ (recorder.calls.size(), 1u);
}

TEST (TitleCombobox, AllEmptyListShowsNothingAndIgnoresSetValue)
{
    TitleCombobox box ("Empty", { "", "" }, false);
    EXPECT_EQ (list (box, "combobox1").getNumItems(), 0);
    // An id of 0 means that nothing is selected.
    EXPECT_EQ (list (box, "combobox1").getSelectedId(), 0);
    box.setValue (0);
    EXPECT_EQ (box.value, 0);
}

TEST (TitleCombobox, TwoListsReportWhichChanged)
{
    TitleCombobox box ("Source", { "Off", "LFO" }, juce::StringArray { "1", "2", "3" });
    Recorder recorder;
    box.addListener (&recorder);
    // Adding the same listener again must not double the reports, as the single recorded call
    // below shows.
    box.addListener (&recorder); // once only

    // This form sets no component id, unlike the single list, which uses its title.
    EXPECT_EQ (box.getComponentID(), "");
    pick (list (box, "combobox2"), 2);
    ASSERT_EQ (recorder.calls.size(), 1u);
    EXPECT_EQ (recorder.calls[0].which, 1);
    EXPECT_EQ (recorder.calls[0].value2, 2);
    EXPECT_EQ (box.value, 0);

    box.setValue2 (1);
    EXPECT_EQ (box.value2, 1);
    EXPECT_EQ (list (box, "combobox2").getSelectedItemIndex(), 1);
    // Index 3 is one past the last item, so the earlier value stays.
    box.setValue2 (3);
    EXPECT_EQ (box.value2, 1);
    EXPECT_EQ (recorder.calls.size(), 1u);
}

// Stepping up from 50 gives 51, cut to 10, while stepping down gives 49, which is left above the
// maximum. Typed text is read up to its first non-digit, so "7x" is 7 and "abc" is 0. A number
// beyond 32 bits must end at 10 and not wrap around. Of the 20 characters, 15 zeros and one 5 are
// used, giving 5; reading one more would give 55 and so 10.
TEST (TitleCombobox, NumberStepsAndTypedEntriesStayInRange)
{
    // Each step starts from the number shown before it; every user action notifies with which 1.
    struct Case { const char* name; int start; const char* typed; int direction; int expected; };
    const Case cases[] {
        { "+ at the maximum", 10, nullptr, +1, 10 },
        { "- at the minimum", 0, nullptr, -1, 0 },
        { "+ inside", 4, nullptr, +1, 5 },
        { "+ above the maximum", 50, nullptr, +1, 10 },
        { "- above the maximum", 50, nullptr, -1, 49 },
        { "typed above", 3, "25", 0, 10 },
        { "typed below", 3, "-3", 0, 0 },
        { "typed letters", 3, "abc", 0, 0 },
        { "typed with a tail", 3, "7x", 0, 7 },
        { "typed beyond 32 bits", 3, "99999999999", 0, 10 },
        { "typed, 20 characters", 3, "00000000000000055555", 0, 5 },
    };

    for (auto& c : cases)
    {
        TitleCombobox box ("Step", { "A", "B" }, 0, 10);
        Recorder recorder;
        box.addListener (&recorder);
        box.setValue2 (c.start);
        // Confirms that a start of 50 is shown as it is: values from code aren't limited to the
        // range.
        EXPECT_EQ (numberEditor (box).getText(), juce::String (c.start)) << c.name;

        if (c.typed != nullptr)
            typeAndConfirm (numberEditor (box), c.typed);
        else
            click (findChildNamed<juce::TextButton> (box, c.direction > 0 ? ">" : "<"));

        EXPECT_EQ (box.value2, c.expected) << c.name;
        EXPECT_EQ (numberEditor (box).getText(), juce::String (c.expected)) << c.name;
        // Exactly one report is expected even where the number stays the same, as at either end of
        // the range.
        ASSERT_EQ (recorder.calls.size(), 1u) << c.name;
        EXPECT_EQ (recorder.calls[0].which, 1) << c.name;
    }
}

TEST (TitleCombobox, NumberFormStartsAtTheMinimumAndSetValueLeavesIt)
{
    // The minimum is 3 here, so a second value that merely started at zero would be noticed.
    TitleCombobox box ("Step", { "A", "B" }, 3, 9);
    EXPECT_EQ (box.value2, 3);
    EXPECT_EQ (numberEditor (box).getText(), "3");
    box.setValue (1);
    EXPECT_EQ (box.value, 1);
    EXPECT_EQ (box.value2, 3);
    EXPECT_EQ (findChildNamed<juce::TextButton> (box, ">")->getTooltip(), "+");
    EXPECT_EQ (findChildNamed<juce::TextButton> (box, "<")->getTooltip(), "-");
}

// The title takes 120 and the single list the rest, less 2 at the right: 200 - 120 - 2 = 78. In
// the number form the list is 80 wide and ends at 200. After a gap of 10, the button, editor and
// button follow without gaps, at 210, 230 and 263.
TEST (TitleCombobox, LaysOutItsForms)
{
    TitleCombobox single ("Mode", { "A" }, true);
    single.setSize (200, 30);
    EXPECT_EQ (findFirstChild<juce::Label> (single)->getBounds(), juce::Rectangle<int> (0, 2, 120, 26));
    EXPECT_EQ (list (single, "combobox1").getBounds(), juce::Rectangle<int> (120, 2, 78, 26));

    TitleCombobox number ("Step", { "A" }, 0, 10);
    number.setSize (300, 30);
    EXPECT_EQ (list (number, "combobox1").getBounds(), juce::Rectangle<int> (120, 2, 80, 26));
    EXPECT_EQ (findChildNamed<juce::TextButton> (number, "<")->getBounds(), juce::Rectangle<int> (210, 5, 20, 20));
    EXPECT_EQ (numberEditor (number).getBounds(), juce::Rectangle<int> (230, 2, 33, 26));
    EXPECT_EQ (findChildNamed<juce::TextButton> (number, ">")->getBounds(), juce::Rectangle<int> (263, 5, 20, 20));
}

TEST (TitleCombobox, HoverFrameFollowsThePointerAcrossItsChildren)
{
    TitleCombobox box ("Mode", { "A" }, true);
    box.setSize (200, 30);
    auto& title = *findFirstChild<juce::Label> (box);

    // The event comes from the title label, so the control has to react to the pointer over its
    // children as well as over itself.
    box.mouseEnter (mouseAt (title, { 10, 10 }));
    EXPECT_TRUE (box.isHovered());
    EXPECT_EQ (title.findColour (juce::Label::textColourId), themeColour800);

    // Leaving a child isn't leaving the control: x = 150 is still inside its width of 200, so the
    // hover state holds. The later exit to x = 250 ends it and turns the title grey again.
    box.mouseExit (leaving (title, box, { 150, 15 })); // onto the list
    EXPECT_TRUE (box.isHovered());

    auto& main = list (box, "combobox1");
    box.mouseExit (leaving (main, box, { 250, 15 })); // out of the control
    EXPECT_FALSE (box.isHovered());
    EXPECT_EQ (title.findColour (juce::Label::textColourId), greyColour400);
}
