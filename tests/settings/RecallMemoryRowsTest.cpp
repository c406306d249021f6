/*
 * Checks the grid of 20 memories by 4 columns that edits a 160-byte block in the controller. Each
 * memory takes 8 bytes and each list every second one of them, so row r and column c stand for
 * byte 8r + 2c, and the list's component ID is that byte plus one. A pick writes its index to the
 * byte and calls saveCsvValue; updateData() goes the other way, from block to lists, without any
 * call. On the patch page the patch table is read first, as far as it reaches.
 */
#include "settings/RecallMemoryRows.h"

#include "settings/CsvRowFixture.h"

namespace
{
const char* const recallDefinition = R"({"type":"recall_memory","title":"Recall"})";
} // namespace

class RecallMemoryRowsTest : public CsvRowFixture
{
protected:
    // Takes the component ID, one more than the byte it edits: list 19 edits byte 18.
    juce::ComboBox& list (SettingRow& row, int identifier)
    {
        auto* box = row.findChildAs<juce::ComboBox> (juce::String (identifier));
        EXPECT_NE (box, nullptr) << identifier;
        return *box;
    }

    static RecordingGeneralController::Bytes zeros (int size)
    {
        RecordingGeneralController::Bytes block;
        block.insertMultiple (0, 0, size);
        return block;
    }
};

TEST_F (RecallMemoryRowsTest, TheGridHasAListPerMemoryAndColumnAndFitsItsRow)
{
    offlineModel().yf35SectionB = zeros (160);
    auto row = definitionRow (recallDefinition);
    EXPECT_EQ (row->controlType, 46);
    ASSERT_EQ (row->recallMemoryLists.size(), 80);
    EXPECT_EQ (row->recallMemoryLabels.size(), 30) << "two header lines of five and a letter per memory";
    // Two header lines and 20 memory lines. Each takes 30 pixels and a margin of 2 above and
    // below, so 22 * 34 = 748, the least height accepted below.
    EXPECT_EQ (row->extraBoxes.size(), 22);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ (row->recallMemoryLists[4 * r + c]->getComponentID(), juce::String (8 * r + 2 * c + 1));
    EXPECT_EQ (row->recallMemoryLists.getLast()->getComponentID(), "159");
    EXPECT_EQ (row->recallMemoryLabels.getLast()->getText(), "T");

    // 22 lines of 30 with margins of 2 need 748 pixels; every cell lies inside the row.
    EXPECT_GE (row->rowHeight, 748);
    EXPECT_EQ (row->getHeight(), row->rowHeight);
    for (auto* cell : row->recallMemoryLists)
        EXPECT_TRUE (row->getLocalBounds().contains (cell->getBounds())) << cell->getComponentID() << " at " << cell->getBounds().toString();
    const auto& last = *row->recallMemoryLabels.getLast();
    EXPECT_TRUE (row->getLocalBounds().contains (last.getBounds()));
    EXPECT_EQ (last.getX(), row->recallMemoryLabels[0]->getX()) << "memory T stays in the first column of lines";
}

TEST_F (RecallMemoryRowsTest, APickStoresOneByteAndSendsTheBlock)
{
    struct Case
    {
        int identifier;
        int pick;
        int byte;
    };
    // Memory C is row 2 and column 2 is c = 1, so its byte is 8 * 2 + 2 * 1 = 18. The stored value
    // is the index of the pick, one less than the text shown: "7" is stored as 6.
    const Case cases[] = {
        { 19, 6, 18 },   // memory C, column 2, patch "7"
        { 159, 19, 158 }, // memory T, column 4, patch "20"
        { 1, 4, 0 },
    };
    auto& controller = offlineModel();
    auto row = definitionRow (recallDefinition);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.identifier);
        controller.yf35SectionB = zeros (160);
        // 9 differs from every pick in the table, so a pick that stored nothing would be noticed.
        controller.yf35SectionB.set (c.byte, 9);
        controller.calls.clear();
        list (*row, c.identifier).setSelectedItemIndex (c.pick, juce::sendNotificationSync);
        auto expected = zeros (160);
        expected.set (c.byte, (juce::uint8) c.pick);
        EXPECT_EQ (controller.yf35SectionB, expected);
        EXPECT_EQ (controller.calls, juce::StringArray { "saveCsvValue" });
    }
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (RecallMemoryRowsTest, APickOutsideTheBlockOrWithoutAControllerDoesNothing)
{
    auto& controller = offlineModel();
    // Byte 158 lies beyond these 100 bytes. Array::set() past the end would append, so a store
    // without a range check would show up as a longer block.
    controller.yf35SectionB = zeros (100);
    auto row = definitionRow (recallDefinition);
    list (*row, 159).setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (controller.yf35SectionB, zeros (100));
    EXPECT_TRUE (controller.calls.isEmpty());

    // The action finds the controller of the moment, here none (a disconnect).
    core->generalController.reset();
    list (*row, 1).setSelectedItemIndex (4, juce::sendNotificationSync);
    row->updateData();
    // With no controller the row has nothing to read, so the list keeps the pick.
    EXPECT_EQ (list (*row, 1).getSelectedItemIndex(), 4);
}

TEST_F (RecallMemoryRowsTest, ReadBackShowsTheBlockAndChangesNothing)
{
    auto& controller = offlineModel();
    controller.yf35SectionB = zeros (160);
    auto row = definitionRow (recallDefinition);
    // Index 9 shows "10", so the zeros read back below must change every list. No notification is
    // sent, as that would count as a pick and write to the block.
    for (auto* cell : row->recallMemoryLists)
        cell->setSelectedItemIndex (9, juce::dontSendNotification);
    row->updateData();
    for (auto* cell : row->recallMemoryLists)
        EXPECT_EQ (cell->getText(), "1") << cell->getComponentID();

    // Byte 18 belongs to list 19 and 6 shows as "7". Byte 158 gets 20, one past the last index of
    // 19.
    controller.yf35SectionB.set (18, 6);
    controller.yf35SectionB.set (158, 20);
    const auto before = controller.yf35SectionB;
    row->updateData();
    EXPECT_EQ (list (*row, 19).getText(), "7");
    EXPECT_EQ (list (*row, 159).getSelectedItemIndex(), -1) << "a byte of 20 or more shows no selection";
    EXPECT_EQ (controller.yf35SectionB, before);
    EXPECT_TRUE (controller.calls.isEmpty());
    EXPECT_TRUE (sent.calls.empty());

    // Beyond a short block the lists keep what they show.
    controller.yf35SectionB = zeros (10);
    list (*row, 159).setSelectedItemIndex (3, juce::dontSendNotification);
    row->updateData();
    EXPECT_EQ (list (*row, 159).getSelectedItemIndex(), 3);
}

TEST_F (RecallMemoryRowsTest, OnThePatchPageTheRowReadsThePatchTable)
{
    auto& controller = offlineModel();
    controller.yf35SectionB = zeros (160);
    // The table has 19 entries, 0 to 18. List 19 reads entry 18, which holds 5 and shows "6"; list
    // 1 reads entry 0, which holds 2 and shows "3". List 21 would need entry 20, so it takes the
    // zero from the block. Plain numbers and entry() values are both in the table to show that
    // either form is read.
    juce::Array<juce::var> parameters;
    for (int i = 0; i < 19; ++i)
        parameters.add (i == 18 ? entry (5) : juce::var (2));
    installPatchController (parameters);
    auto row = definitionRow (recallDefinition, ROW_PAGE_PATCH);
    row->updateData();
    EXPECT_EQ (list (*row, 19).getText(), "6");
    EXPECT_EQ (list (*row, 1).getText(), "3");
    EXPECT_EQ (list (*row, 21).getText(), "1") << "beyond the patch table: the recall block";
}
