/*
 * Tests the parts that the sequencer pages share: settings cards, the two-way button, drum keys,
 * the table header, key handling, message pages and the panel factory. Most tests build one
 * component without a window and call its handlers directly, then compare bounds, colours or
 * recorded callbacks. The length boxes and the factory need a connected sequencer and therefore
 * use the device fixture. There, a length box writes to the controller's array, and the key reads
 * it back when told to refresh.
 */
#include <gtest/gtest.h>

#include "app/MouseEvents.h"
#include "sequencer/ColumnDividerContent.h"
#include "sequencer/Dualbutton.h"
#include "sequencer/SequencerDrumRoll.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerMessagePage.h"
#include "sequencer/SequencerPanels.h"
#include "sequencer/SequencerSettingsCard.h"
#include "sequencer/SequencerTableHeader.h"
#include "sequencer/SequnecerPanel_type0.h"
#include "sequencer/SequnecerPanel_type1.h"
#include "sequencer/SequnecerPanel_type11.h"
#include "sequencer/SequnecerPanel_type2.h"
#include "sequencer/SequnecerPanel_type3.h"
#include "sequencer/SequnecerPanel_type6.h"
#include "sequencer/SequnecerPanel_type9.h"
#include "widgets/ThemeColours.h"

namespace
{
// Everything follows from the width of 300 and a margin of 6. The button's left edge is 300 - 6 -
// 18 = 276, and the title ends 4 before it, which leaves 266. Rows are 300 - 12 = 288 wide and
// come every 38, a height of 30 and a gap of 8.
TEST (SequencerFramework, SettingsCardLaysOutTitleButtonAndRowsForItsWidth)
{
    SequencerSettingsCard card ("Pattern");
    // finalize sets the size but has to leave this position alone, as the last bounds check shows.
    card.setTopLeftPosition (40, 50);
    juce::Component rows[3];
    // The rows live on the test's stack, so the card may hold them but must not delete them.
    for (auto& row : rows)
        card.addRow (&row);
    // Called after the last row is added, because the height depends on the number of rows.
    card.finalize (300);

    EXPECT_EQ (card.titleLabel.getBounds(), juce::Rectangle<int> (6, 6, 266, 14));
    EXPECT_EQ (card.collapseButton.getBounds(), juce::Rectangle<int> (276, 4, 18, 18));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (rows[i].getBounds(), juce::Rectangle<int> (6, 24 + 38 * i, 288, 30)) << i;
    EXPECT_EQ (card.height, 24 + 38 * 3 + 6);
    EXPECT_EQ (card.getBounds(), juce::Rectangle<int> (40, 50, 300, card.height));

    SequencerSettingsCard empty ("Song");
    empty.finalize (200);
    // Without rows the height is the top margin, the title, the gap below it and the bottom
    // margin, 30 in total.
    EXPECT_EQ (empty.height, 6 + 14 + 4 + 6);

    int toggles = 0;
    card.onToggle = [&] { ++toggles; };
    card.collapseButton.onClick();
    EXPECT_EQ (toggles, 1);
}

TEST (SequencerFramework, DualbuttonCallsBackOnlyWhenAMouseDownChangesItsHalf)
{
    Dualbutton button (true);
    button.setSize (120, 30);
    juce::Array<bool> calls;
    button.onStateChange = [&] (bool left) { calls.add (left); };

    // The clicks run in order on one button, so a row starts from the state the previous one left,
    // and calls holds the callbacks up to that point. At a width of 120 the halves meet at 60,
    // which 59 and 61 test from both sides.
    const struct
    {
        int x;
        bool state;
        juce::Array<bool> calls;
    } clicks[] = {
        { 10, true, {} },            // the selected half again
        { 100, false, { false } },   // Setlist
        { 61, false, { false } },    // still Setlist
        { 59, true, { false, true } } // back to Song
    };
    for (auto& click : clicks)
    {
        button.mouseDown (mouseEventAt (button, { click.x, 15 }));
        EXPECT_EQ (button.getState(), click.state) << click.x;
        EXPECT_EQ (calls, click.calls) << click.x;
    }
    button.setState (false);
    EXPECT_FALSE (button.getState());
    EXPECT_EQ (calls.size(), 2) << "setState is the creator's and calls nobody";
}

TEST (SequencerFramework, KeysHoverAndTheRollsHighlightShareTheBackground)
{
    // Three rows of 30 give the height of 90, and the names fill it from the top.
    SequencerDrumRoll roll (180, 30, { "BASS", "SNARE", "HAT" }, 3, -1);
    ASSERT_EQ (roll.keys.size(), 3);
    EXPECT_EQ (roll.getBounds(), juce::Rectangle<int> (0, 0, 180, 90));
    roll.resized();
    EXPECT_EQ (roll.keys[2]->getBounds(), juce::Rectangle<int> (0, 60, 180, 30));

    auto& key = *roll.keys[1];
    // Hovering and highlighting set this same colour, so the later checks compare both with it.
    const auto hover = Zandorvik::themeColour800.withAlpha ((juce::uint8) 0x80);
    key.mouseEnter (mouseEventAt (key, { 5, 5 }));
    EXPECT_EQ (key.backgroundColour, hover);
    key.mouseExit (mouseEventAt (key, { 5, 5 }));
    EXPECT_EQ (key.backgroundColour, Zandorvik::greyColour900);

    roll.highlightRow (2);
    EXPECT_EQ (roll.highlightedRow, 2);
    EXPECT_EQ (roll.keys[2]->backgroundColour, hover);
    // Moving the highlight must also restore the row it leaves. -1 only restores.
    roll.highlightRow (0);
    EXPECT_EQ (roll.keys[2]->backgroundColour, Zandorvik::greyColour900);
    EXPECT_EQ (roll.keys[0]->backgroundColour, hover);
    roll.highlightRow (-1);
    EXPECT_EQ (roll.keys[0]->backgroundColour, Zandorvik::greyColour900);

    SequencerDrumRoll tall (100, 30, { "A", "B" }, 3, 40);
    // 80 is two rows of 40, the last argument, and not two of 30.
    EXPECT_EQ (tall.getHeight(), 80);
}

TEST (SequencerFramework, TableHeaderMarksOneColumnOrNone)
{
    SequencerTableHeader header (3, 30);
    // Column ids start at 1, since JUCE does not allow 0 as one.
    for (int c = 1; c <= 16; ++c)
        header.addColumn (juce::String (c), c, 30);
    header.highlightColumn (5);
    EXPECT_EQ (header.getHighlightedColumn(), 5);
    header.highlightColumn (-1);
    EXPECT_EQ (header.getHighlightedColumn(), -1);
    // The header has 16 columns. An id without a column must not be kept and reads back as none.
    header.highlightColumn (17);
    EXPECT_EQ (header.getHighlightedColumn(), -1);
}

// Records the operations by name in the order they are called, so a test sees which one ran and
// how often.
class CountingPanel : public SequnecerPanel
{
public:
    void onLeftKeyPressed() override { presses.add ("left"); }
    void onRightKeyPressed() override { presses.add ("right"); }
    void onUpKeyPressed() override { presses.add ("up"); }
    void onDownKeyPressed() override { presses.add ("down"); }
    juce::StringArray presses;
};

TEST (SequencerFramework, ArrowKeysWithoutModifiersGoToTheFourKeyOperations)
{
    CountingPanel panel;
    // With a modifier held, an arrow key is left untaken, and JUCE can then offer it to the parent
    // component.
    const struct
    {
        int key;
        juce::ModifierKeys modifiers;
        bool taken;
        const char* operation;
    } keys[] = {
        { juce::KeyPress::leftKey, {}, true, "left" },
        { juce::KeyPress::rightKey, {}, true, "right" },
        { juce::KeyPress::upKey, {}, true, "up" },
        { juce::KeyPress::downKey, {}, true, "down" },
        { juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, false, nullptr },
        { juce::KeyPress::upKey, juce::ModifierKeys::commandModifier, false, nullptr },
        { 'a', {}, false, nullptr },
    };
    for (auto& k : keys)
    {
        panel.presses.clear();
        EXPECT_EQ (panel.keyPressed (juce::KeyPress (k.key, k.modifiers, 0)), k.taken) << k.key;
        // The whole list is compared, so a key that ran its operation twice or ran a second one
        // would fail too.
        EXPECT_EQ (panel.presses, k.operation != nullptr ? juce::StringArray (k.operation) : juce::StringArray()) << k.key;
    }
}

TEST (SequencerFramework, TheLeaveCallbackIsRunByReturn)
{
    SequencerMessagePage page (SequencerMessagePage::noEditorText);
    EXPECT_FALSE (page.getReturnButton().isVisible());
    page.returnFromPage(); // no callback: nothing
    int left = 0;
    std::function<void()> leave = [&] { ++left; };
    // The return button appears together with the callback, so a page with nowhere to go shows no
    // button.
    page.setLeaveCallback (&leave);
    EXPECT_TRUE (page.getReturnButton().isVisible());
    page.getReturnButton().onClick();
    EXPECT_EQ (left, 1);
}

TEST (SequencerFramework, ColumnDividersAreReplacedByTheirOwner)
{
    ColumnDividerContent dividers;
    dividers.setDividers ({ 10, 40 });
    // The second call replaces the list: 70 is left alone, not appended to 10 and 40.
    dividers.setDividers ({ 70 });
    EXPECT_EQ (dividers.dividers, juce::Array<int> { 70 });
}

// Adds nothing to the fixture but gives these tests a suite name of their own, as GoogleTest wants
// one fixture class per suite.
class SequencerFrameworkDevice : public SequencerFixture
{
};

TEST_F (SequencerFrameworkDevice, LengthBoxesOfFamilyAWriteTheirRowsLengthWithinOneTo64)
{
    for (int type : { 4, 5, 8 })
    {
        auto& sequencer = connectType (type);
        // The three types keep the same kind of array in different objects. The reference lets the
        // rest of the test ignore which one it is.
        auto& lengths = type == 4   ? sequencer.sequencerData04.polymeterLengths
                        : type == 5 ? sequencer.sequencerData05.polymeterLengths
                                    : sequencer.sequencerData08.polymeterLengths;
        // Starts with no entries, so that the first write through a box has to grow the array.
        lengths.clear();
        SequencerDrumRoll roll (180, 30, sequencer.getDrumNames(), type, -1);
        EXPECT_EQ (roll.keys[0]->getLengthBox(), nullptr) << "row 0 has no length";
        int changed = -1;
        // Row 0 has no length, so a row's entry sits one lower: row 3 writes to lengths[2], and
        // the two entries before it are filled with 0.
        auto& key = *roll.keys[3];
        key.onLengthChanged = [&] (int row) { changed = row; };
        auto* box = key.getLengthBox();
        ASSERT_NE (box, nullptr) << type;

        // Values are held within 1 to 64 before they are stored, so 99 becomes 64 and 0 becomes 1.
        const struct
        {
            int typed;
            int stored;
        } values[] = { { 12, 12 }, { 99, 64 }, { 0, 1 }, { 64, 64 } };
        for (auto& v : values)
        {
            box->value = v.typed;
            box->triggerValueChangeEvent();
            ASSERT_EQ (lengths.size(), 3) << "grown with zeros to the row's entry";
            EXPECT_EQ (lengths[0], 0);
            EXPECT_EQ (lengths[2], v.stored) << type << " typed " << v.typed;
        }
        // The callback passes the row of the key, 3, and not the array index, 2.
        EXPECT_EQ (changed, 3);

        lengths.set (0, 40);
        // A direct write to the model does not reach the box by itself here, so the key is told to
        // read it again.
        roll.keys[1]->refreshLength();
        EXPECT_EQ (roll.keys[1]->getLengthBox()->value, 40);
    }
}

TEST_F (SequencerFrameworkDevice, OtherTypesKeysHaveNoLengthBox)
{
    // Rows 1 to 3 matter as well as row 0, which has no box even in the types that use lengths.
    for (int type : { 3, 6, 7, 10, 11, 12 })
        for (int row = 0; row < 4; ++row)
            EXPECT_FALSE (SequencerDrumKey::hasLengthBox (type, row)) << type;
}

TEST_F (SequencerFrameworkDevice, FactoryBuildsThePanelOfTheTypeAndANoEditorPageOtherwise)
{
    // Has to run before connectType, while there is no sequencer controller yet.
    EXPECT_NE (dynamic_cast<SequencerMessagePage*> (SequencerPanels::create (3).get()), nullptr)
        << "no editor without a sequencer controller";
    // One connection is enough for the whole table, because the factory goes by its argument and
    // not by the connected type.
    connectType (0);
    const struct
    {
        int type;
        bool (*is) (SequnecerPanel*);
    } panels[] = {
        { 0, [] (SequnecerPanel* p) { return dynamic_cast<SequnecerPanel_type0*> (p) != nullptr; } },
        { 1, [] (SequnecerPanel* p) { return dynamic_cast<SequnecerPanel_type1*> (p) != nullptr; } },
        { 2, [] (SequnecerPanel* p) { return dynamic_cast<SequnecerPanel_type2*> (p) != nullptr; } },
        { 3, [] (SequnecerPanel* p) { return dynamic_cast<SequnecerPanel_type3*> (p) != nullptr; } },
        { 6, [] (SequnecerPanel* p) { return dynamic_cast<SequnecerPanel_type6*> (p) != nullptr; } },
        { 9, [] (SequnecerPanel* p) { return dynamic_cast<SequnecerPanel_type9*> (p) != nullptr; } },
        { 11, [] (SequnecerPanel* p) { return dynamic_cast<SequnecerPanel_type11*> (p) != nullptr; } },
    };
    for (auto& p : panels)
        EXPECT_TRUE (p.is (SequencerPanels::create (p.type).get())) << p.type;
    for (int type : { -1, 13, 99 })
    {
        auto panel = SequencerPanels::create (type);
        auto* page = dynamic_cast<SequencerMessagePage*> (panel.get());
        ASSERT_NE (page, nullptr) << type;
        EXPECT_EQ (page->getText(), SequencerMessagePage::noEditorText);
    }
}
} // namespace
