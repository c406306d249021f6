/*
 * Builds rows from JSON definitions and inspects the resulting tree, where child k in
 * ownedComponents is laid out by item k of mainBox. The widths narrow with each level: a 760 px
 * row holds a 720 px frame with 680 px of content, less the child's margin. Sends and controller
 * calls are recorded, so the tests can also show that folding and refreshing cause none.
 */
#include "settings/CsvGroupRows.h"

#include "settings/SettingRow.h"
#include "support/DefinitionRowFixture.h"

// Group and sub-group rows: the child rows they build from "value", their heights, which
// send callback the children get, and the group's fold button.
class CsvGroupRowsTest : public DefinitionRowFixture
{
protected:
    // Null when the component at k is not a SettingRow.
    static SettingRow* child (SettingRow& row, int k) { return dynamic_cast<SettingRow*> (row.ownedComponents[k]); }

    // Reads the controller's value at index 0, which the broadcast test changes.
    static constexpr const char* checkbox = R"({"type":"csvcheckbox","title":"Hold","index":0})";
};

TEST_F (CsvGroupRowsTest, AGroupStacksItsTypedChildrenAndCountsAllForTheirShare)
{
    useModel (modelJson ({}));
    // The element without a type produces no row but still counts when the height is shared out:
    // 400 / 4 = 100 for each of the three children.
    auto row = definitionRow (juce::String (R"({"type":"Group","name":"Voice","value":[)") + checkbox + "," + checkbox
                              + R"(,{"title":"no type"},)" + checkbox + "]}");
    EXPECT_EQ (row->controlType, 36);
    ASSERT_EQ (row->ownedComponents.size(), 3);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE (k);
        auto* c = child (*row, k);
        ASSERT_NE (c, nullptr);
        EXPECT_EQ (c->rowHeight, 100) << "400 shared by all four elements";
        EXPECT_EQ (c->rowWidth, 640) << "the frame's content (680) less the margin";
        EXPECT_EQ (c->getHeight(), 30);
        EXPECT_TRUE (c->isVisible());
        EXPECT_EQ (c->getParentComponent(), row.get());
        EXPECT_TRUE ((bool) c->sendValue) << "a group's child sends through the group's callback";
        EXPECT_EQ (row->mainBox.items[k].margin.left, 40.0f);
        EXPECT_EQ (row->mainBox.items[k].minWidth, 640.0f);
        EXPECT_LE (c->getRight(), row->groupFrame->getRight() - 10) << "inside the frame's border";
    }
    // The frame's top takes 45, each child 30 plus a gap of 4, and the bottom 26, which makes 173.
    EXPECT_EQ (row->rowHeight, 45 + 3 * 30 + 3 * 4 + 26);
    EXPECT_EQ (row->getHeight(), row->rowHeight);
    EXPECT_EQ (row->getWidth(), 760);
    EXPECT_EQ (row->expandedHeight, row->rowHeight);
    ASSERT_NE (row->groupFrame, nullptr);
    EXPECT_EQ (row->groupFrame->getBounds(), juce::Rectangle<int> (20, 0, 720, row->rowHeight));
    EXPECT_EQ (row->groupFrame->title, "Voice");
    EXPECT_TRUE (row->definition.isVoid());
    EXPECT_EQ (child (*row, 0)->getY(), 56 + 2) << "children start below the frame's title";
}

TEST_F (CsvGroupRowsTest, GroupHeights)
{
    useModel (modelJson ({}));
    struct Case
    {
        const char* definition;
        // An empty array gives a group 45 + 26 = 71. Without an array in "value" the height falls
        // back to 400, plus 26 for a group. In a sub-group each child takes 34 and there is no 26
        // at the bottom; an empty name saves the 30 px of the title.
        int height;
        int children;
    };
    // Rows named "None" come out with height 0 and no children, even when "value" holds a typed
    // element.
    const Case cases[] = {
        { R"({"type":"Group","name":"Empty","value":[]})", 71, 0 },
        { R"({"type":"Group","name":"No value"})", 426, 0 },
        { R"({"type":"Group","name":"Text value","value":"x"})", 426, 0 },
        { R"({"type":"Group","name":"None","value":[{"type":"csvcheckbox","title":"t"}]})", 0, 0 },
        { R"({"type":"subGroup","name":"Pair","value":[{"type":"csvcheckbox","title":"a"},{"type":"csvcheckbox","title":"b"}]})", 45 + 2 * 34, 2 },
        { R"({"type":"subGroup","name":"","value":[{"type":"csvcheckbox","title":"a"},{"type":"csvcheckbox","title":"b"}]})", 45 + 2 * 34 - 30, 2 },
        { R"({"type":"subGroup","name":"Bare"})", 400, 0 },
        { R"({"type":"subGroup","name":"None","value":[{"type":"csvcheckbox","title":"t"}]})", 0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.definition);
        auto row = definitionRow (c.definition);
        EXPECT_EQ (row->rowHeight, c.height);
        EXPECT_EQ (row->getHeight(), c.height);
        EXPECT_EQ (row->ownedComponents.size(), c.children);
    }

    // The same empty "value" under the name "Empty" gives 71, so it is the name that collapses
    // this row.
    auto none = definitionRow (R"({"type":"Group","name":"None","value":[]})");
    EXPECT_EQ (none->getBounds(), juce::Rectangle<int>());
    EXPECT_FALSE (none->groupFrame->isVisible());
    EXPECT_EQ (none->groupFrame->getFoldButton(), nullptr);
}

TEST_F (CsvGroupRowsTest, SubGroupChildrenSendNothingAndSitFurtherLeft)
{
    useModel (modelJson ({}));
    auto row = definitionRow (juce::String (R"({"type":"Group","name":"Outer","value":[)") + checkbox
                              + R"(,{"type":"subGroup","name":"Inner","value":[)" + checkbox + "]}]}");
    ASSERT_EQ (row->ownedComponents.size(), 2);
    // The checkbox beside it has a margin of 40; the sub-group gets 20 and is therefore 680 - 20 =
    // 660 wide.
    EXPECT_EQ (row->mainBox.items[1].margin.left, 20.0f) << "a sub-group inside a group";
    auto* inner = child (*row, 1);
    ASSERT_NE (inner, nullptr);
    EXPECT_EQ (inner->controlType, 37);
    EXPECT_EQ (inner->groupFrame->getFoldButton(), nullptr) << "a sub-group does not fold";
    EXPECT_EQ (inner->getWidth(), 660) << "the frame's content (680) less the margin";
    EXPECT_LE (inner->getRight(), row->groupFrame->getRight() - 12) << "inside the frame's border";
    ASSERT_EQ (inner->ownedComponents.size(), 1);
    // Unlike a group, a sub-group passes no send callback on to its children.
    EXPECT_FALSE ((bool) child (*inner, 0)->sendValue);
    EXPECT_EQ (inner->mainBox.items[0].margin.left, 20.0f);
    EXPECT_EQ (child (*inner, 0)->rowWidth, 620) << "the sub-group frame's content (640) less the margin";
}

TEST_F (CsvGroupRowsTest, TheFoldButtonHidesTheChildrenAndShortensTheRow)
{
    useModel (modelJson ({}));
    auto row = definitionRow (juce::String (R"({"type":"Group","name":"Voice","value":[)") + checkbox + "," + checkbox + "]}");
    // Kept for comparison, because folding overwrites rowHeight and unfolding has to bring this
    // value back.
    const int expandedHeight = row->rowHeight;
    auto* fold = row->groupFrame->getFoldButton();
    ASSERT_NE (fold, nullptr);
    EXPECT_EQ (fold->getButtonText(), "-");
    EXPECT_EQ (fold->getTooltip(), "Fold / unfold group");

    fold->triggerClick();
    // The click is only posted, so the messages have to be pumped before its effect can be
    // checked.
    pump();
    EXPECT_FALSE (row->expanded);
    EXPECT_EQ (row->rowHeight, CsvGroupRows::foldedHeight);
    EXPECT_EQ (row->getHeight(), 65);
    EXPECT_EQ (fold->getButtonText(), "+");
    EXPECT_FALSE (row->groupFrame->expanded);
    EXPECT_FALSE (child (*row, 0)->isVisible());
    EXPECT_EQ (row->groupFrame->getHeight(), 65);

    // Takes the width away while the row is folded, so that unfolding has to supply one and cannot
    // just keep the old.
    row->setBounds (0, 0, 0, 65);
    fold->triggerClick();
    pump();
    EXPECT_TRUE (row->expanded);
    EXPECT_EQ (row->getHeight(), expandedHeight);
    EXPECT_EQ (row->getWidth(), 760) << "a row without width gets the page's";
    EXPECT_TRUE (child (*row, 1)->isVisible());
    EXPECT_EQ (fold->getButtonText(), "-");
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (CsvGroupRowsTest, AGroupIgnoresBroadcastsWhileItsChildrenRefresh)
{
    auto& controller = useModel (modelJson ({}));
    // Set before the row is built, so the checkbox starts off and the later 1 is a visible change.
    controller.values = { 0 };
    auto row = definitionRow (juce::String (R"({"type":"Group","name":"Voice","value":[)") + checkbox + "]}");
    controller.values = { 1 };
    // Delivered inside this call, so the child's toggle can be checked without pumping.
    controller.sendSynchronousChangeMessage();
    EXPECT_TRUE (child (*row, 0)->toggleButton->getToggleState());
    // The refresh only reads values: neither the group nor its child calls the controller or sends
    // anything in response.
    EXPECT_TRUE (controller.calls.isEmpty());
    EXPECT_TRUE (sent.calls.empty());
}
