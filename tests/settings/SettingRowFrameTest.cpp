/*
 * Checks the outer shape of rows: which parts exist after construction, how high the row is, and
 * how child controls behave once they are added. Rows come either from a registry setting by name
 * or directly from a type number, and their public members are then inspected.
 */
#include "settings/SettingRow.h"

#include "widgets/SegmentedControl.h"
#include "support/SettingRowFixture.h"

class SettingRowFrameTest : public SettingRowFixture
{
};

TEST_F (SettingRowFrameTest, RowsTheConstructorDoesNotBuildShowTheirTitleOnly)
{
    useModel (modelJson ({ R"({"type":"no_such_key","name":"Mystery","title":""})",
                           R"({"type":"multitrigger","name":"Trig","title":"Trigger","subtype":2})",
                           R"({"type":"preference","name":"Pref","subtype":1})" }));
    // The title is empty, so the row falls back to the name and uses its lower-case form as the
    // component ID.
    auto unknown = registryRow ("Mystery");
    EXPECT_EQ (unknown->controlType, 11);
    EXPECT_EQ (unknown->rowHeight, 30) << "the title-only row of the plain rows keeps their height";
    ASSERT_EQ (unknown->titleEditors.size(), 1);
    EXPECT_EQ (unknown->titleEditors[0]->getText(), "Mystery");
    EXPECT_EQ (unknown->titleEditors[0]->getComponentID(), "mystery");

    auto unbuilt = registryRow ("Trig");
    EXPECT_EQ (unbuilt->controlType, 76);
    EXPECT_EQ (unbuilt->rowHeight, 35);
    EXPECT_EQ (unbuilt->mainBox.items.size(), 1);
    EXPECT_EQ (unbuilt->mainBox.items[0].minWidth, 249.0f);

    auto hidden = registryRow ("Pref");
    EXPECT_EQ (hidden->controlType, 70);
    EXPECT_EQ (hidden->rowHeight, 0);
    EXPECT_EQ (hidden->getNumChildComponents(), 0);
}

TEST_F (SettingRowFrameTest, HeaderRows)
{
    SettingRow empty ({}, 12, 0);
    EXPECT_EQ (empty.titleEditors.size(), 0);
    EXPECT_EQ (empty.getWidth(), 800);

    SettingRow separator ({}, 32, 0);
    ASSERT_EQ (separator.ownedComponents.size(), 1);
    EXPECT_EQ (separator.ownedComponents[0]->getWidth(), 760);
    EXPECT_EQ (separator.ownedComponents[0]->getHeight(), 1);

    SettingRow command ("Restore Factory Settings", 33, 0);
    int clicks = 0;
    command.onHeaderButtonClicked = [&] { ++clicks; };
    ASSERT_NE (command.firstButton, nullptr);
    // triggerClick posts the click instead of running it at once, so pump() has to come before the
    // count is read.
    command.firstButton->triggerClick();
    pump();
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (command.firstButton->getButtonText(), "Restore Factory Settings");
}

TEST_F (SettingRowFrameTest, ShortListsShowAsSegmentsThatDriveTheHiddenBox)
{
    SettingRow row ({}, 12, 0);
    std::unique_ptr<juce::ComboBox> four (row.generateComboBoxByStringArray ("four", { "A", "", "B", "C" }, 100));
    std::unique_ptr<juce::ComboBox> five (row.generateComboBoxByStringArray ("five", { "1", "2", "3", "4", "5" }, 100));
    // The empty text uses up number 2 without becoming an item, so B has ID 3 and C has ID 4.
    // Three items at 100 each give the width of 300 checked below.
    EXPECT_EQ (four->getItemId (1), 3) << "an empty text keeps its number";
    EXPECT_EQ (&row.wrapComboAsSegmentedIfShort (*five), five.get());

    auto* segments = dynamic_cast<SegmentedControl*> (&row.wrapComboAsSegmentedIfShort (*four));
    ASSERT_NE (segments, nullptr);
    EXPECT_EQ (segments->getWidth(), 300);
    EXPECT_FALSE (four->isVisible());
    EXPECT_EQ (four->getParentComponent(), &row);

    // Segments count the items shown, so segment 2 is C, whose ID is 4.
    segments->onSelect (2);
    pump();
    EXPECT_EQ (four->getSelectedId(), 4);

    four->setSelectedItemIndex (1, juce::dontSendNotification);
    pump();
    EXPECT_EQ (segments->selectedIndex, 1) << "a read-back moves the highlight";
    // The unique_ptr owns the box, so the row lets go of it before it is deleted.
    row.removeChildComponent (four.get());
}

TEST_F (SettingRowFrameTest, SlidersInARowIgnoreTheMouseWheel)
{
    SettingRow row ({}, 12, 0);
    juce::Slider late;
    // The slider joins after the row was built, so the wheel must be switched off when a child is
    // added, not just at construction.
    row.addAndMakeVisible (late);
    EXPECT_FALSE (late.isScrollWheelEnabled());
    row.removeChildComponent (&late);
}
