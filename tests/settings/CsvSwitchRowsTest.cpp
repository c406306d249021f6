/*
 * Builds rows from JSON definitions, clicks their buttons through the message loop and compares
 * the table entry, the recorded save calls and the bytes that reached the simulated instrument. In
 * switch and toggle rows control n stands for bit n of one integer entry, so a click changes one
 * bit and keeps the others. The tests install a controller first, fill its value table and then
 * act on a row, which takes up the table through updateData or the controller's change message.
 * The row kinds part ways on the write: switches go to the global table even on the patch page,
 * while a toggle on the KEM 27 sends a parameter write in place of a save.
 */
#include "settings/CsvSwitchRows.h"

#include "settings/SettingRow.h"
#include "support/DefinitionRowFixture.h"

// Switch, toggle and check-box rows: their sizes, the bit each control changes in the value
// entry, what a click writes and sends, and the refresh that shows the entry.
class CsvSwitchRowsTest : public DefinitionRowFixture
{
protected:
    // The result is JSON text to splice into a definition: 2 gives ["L0","L1"], and 0 gives an
    // empty array.
    static juce::String labels (int n)
    {
        juce::StringArray texts;
        for (int j = 0; j < n; ++j)
            texts.add ("\"L" + juce::String (j) + "\"");
        return "[" + texts.joinIntoString (",") + "]";
    }

    // The index is spliced in as raw JSON, so a caller can pass a number such as "-1" or, with its
    // own quotes, a string.
    std::unique_ptr<SettingRow> switchRow (int n, const char* index = "0", ROW_PAGE_TYPE page = ROW_PAGE_GLOBAL)
    {
        return definitionRow (juce::String (R"({"type":"csvswitch","title":"Outs","index":)") + index
                                  + R"(,"enumeration":)" + labels (n) + "}",
                              page);
    }

    // The extra text lands just before the closing brace, so it has to start with a comma when it
    // isn't empty.
    std::unique_ptr<SettingRow> toggleRow (int n, const char* extra = "", int width = 800)
    {
        return definitionRow (juce::String (R"({"type":"csvtogglebutton","title":"Steps","index":0,"enumeration":)")
                                  + labels (n) + extra + "}",
                              ROW_PAGE_GLOBAL, width);
    }

    void click (juce::Button& button)
    {
        // triggerClick only posts a message. The button changes state and tells the row once the
        // message loop has run, so without the pump the checks after a click would see the old
        // entry.
        button.triggerClick();
        pump();
    }
};

TEST_F (CsvSwitchRowsTest, SwitchRowsTakeTwoLinesPerPair)
{
    useModel (modelJson ({}));
    struct Case
    {
        int labels;
        int height;
    };
    // Five labels make three pairs: 38 for the first and 30 for each further one give 98. A single
    // label takes the height of a full pair, and a row without labels still keeps 26.
    for (const auto& c : { Case { 5, 98 }, Case { 2, 38 }, Case { 1, 38 }, Case { 0, 26 } })
    {
        SCOPED_TRACE (c.labels);
        auto row = switchRow (c.labels);
        EXPECT_EQ (row->getHeight(), c.height);
        EXPECT_EQ (row->getWidth(), 800);
        ASSERT_EQ (row->switches.size(), c.labels);
        for (int j = 0; j < c.labels; ++j)
        {
            EXPECT_EQ (row->switches[j]->getComponentID(), "mySwitch" + juce::String (j));
            EXPECT_EQ (row->switches[j]->getTitle(), "L" + juce::String (j));
            EXPECT_EQ (row->firstRowBox.items[j].minWidth, 200.0f);
        }
    }
    // With neither a title nor an enumeration the row still builds. The heading falls back to
    // "Title", not to the "name" property, and the description becomes its tooltip.
    auto untitled = definitionRow (R"({"type":"csvswitch","name":"n","description":"What it does"})");
    EXPECT_EQ (untitled->titleEditors[0]->getText(), "Title");
    EXPECT_EQ (untitled->titleEditors[0]->getTooltip(), "What it does");
}

TEST_F (CsvSwitchRowsTest, ASwitchSetsOrClearsItsBitInTheGlobalTable)
{
    struct Case
    {
        const char* name;
        juce::var entry;
        int switchIndex;
        juce::String stored;
    };
    // 5 is binary 101: setting bit 1 gives 7, clearing bit 0 gives 4, and setting bit 3 gives 13
    // inside the same object. Bit 31 is the sign bit of the int, hence the negative number. Switch
    // 32 wraps round to bit 0, as 32 modulo 32 is 0.
    const Case cases[] = {
        { "bit 1 on", 5, 1, "7" },
        { "bit 0 off", 5, 0, "4" },
        { "object entry, bit 3 on", objectEntry (5), 3, R"({"value": 13})" },
        { "bit 31 on", 0, 31, "-2147483648" },
        { "the 33rd switch shares bit 0", 0, 32, "1" },
        { "a text entry is left", "x", 0, R"("x")" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& controller = useModel (modelJson ({}));
        controller.values = { c.entry };
        auto row = switchRow (33);
        // A click flips what the switch shows, so the row must show the entry first. For "bit 0
        // off" the switch has to stand on, or the click would set a bit that is already set and 5
        // would stay 5.
        row->updateData();
        click (*row->switches[c.switchIndex]);
        // Comparing the JSON text checks the form of the entry as well as its number: an object
        // stays an object and a text stays a text.
        EXPECT_EQ (juce::JSON::toString (controller.values[0], true), c.stored);
        // The count is 1 for the text entry too: a switch saves even when the entry could not be
        // changed. Toggle buttons behave differently here.
        EXPECT_EQ (controller.count ("saveCsvValue"), 1);
        EXPECT_TRUE (sent.calls.empty());
    }
}

TEST_F (CsvSwitchRowsTest, ASwitchWritesTheGlobalTableAlsoOnThePatchPage)
{
    // Both tables hold an entry at index 0, so a write that followed the page would show up in the
    // patch table.
    auto& controller = useModel (modelJson ({}));
    controller.values = { 0 };
    auto& patch = addPatchController();
    patch.parameters = { 0 };
    auto row = switchRow (2, "0", ROW_PAGE_PATCH);
    click (*row->switches[1]);
    EXPECT_EQ ((int) controller.values[0], 2);
    EXPECT_EQ ((int) patch.parameters[0], 0);
    EXPECT_EQ (controller.count ("saveCsvValue"), 1);
}

TEST_F (CsvSwitchRowsTest, ClicksWithoutAnEntryStoreAndSendNothing)
{
    // With three entries, 3 is the first index past the end and -1 lies before the start.
    for (const char* index : { "3", "-1", "\"x9\"" })
    {
        SCOPED_TRACE (index);
        auto& controller = useModel (modelJson ({}));
        controller.values = { 1, 2, 3 };
        auto switches = switchRow (2, index);
        auto toggles = definitionRow (juce::String (R"({"type":"csvtogglebutton","title":"t","index":)") + index
                                      + R"(,"enumeration":["a","b"]})");
        click (*switches->switches[1]);
        click (*toggles->toggleButtons[1]);
        const bool inTable = juce::String (index) == "\"x9\""; // reads as 0, a real entry
        // In the "x9" case the switch turns 1 into 3 by setting bit 1. The toggle row was built
        // earlier and its button is still off, so its click sets the same bit again: the entry
        // stays 3, but there are two saves.
        const juce::Array<juce::var> expected = inTable ? juce::Array<juce::var> { 3, 2, 3 } : juce::Array<juce::var> { 1, 2, 3 };
        EXPECT_EQ (controller.values, expected);
        EXPECT_EQ (controller.count ("saveCsvValue"), inTable ? 2 : 0);
        EXPECT_TRUE (switches->switches[1]->getToggleState()) << "the control keeps the click";
    }

    auto& controller = useModel (modelJson ({}));
    auto onEmptyTable = switchRow (1);
    click (*onEmptyTable->switches[0]);
    // A missing index is not read as 0. The table gets a real entry at 0 before the click, and
    // that entry must stay untouched.
    auto unindexed = definitionRow (R"({"type":"csvswitch","title":"t","enumeration":["a"]})");
    controller.values = { 0 };
    click (*unindexed->switches[0]);
    EXPECT_EQ ((int) controller.values[0], 0);
    EXPECT_TRUE (controller.calls.isEmpty());
}

TEST_F (CsvSwitchRowsTest, ToggleButtonsShareOneWidthInUpToThreeColumns)
{
    struct Case
    {
        int rowWidth, widestLabel, buttonWidth;
    };
    // Three buttons of the resulting width fit into each of these rows: 3 * 257 is 771 of 800, and
    // 3 * 96 is 288 of 300. The row width counts even for short labels: a widest label of 20 gives
    // 56 in a row of 300 but 68 in a row of 500.
    const Case cases[] = { { 800, 60, 168 }, { 300, 20, 56 }, { 300, 60, 96 }, { 800, 200, 257 }, { 500, 20, 68 } };
    for (const auto& c : cases)
        EXPECT_EQ (CsvSwitchRows::toggleButtonWidth (c.rowWidth, c.widestLabel), c.buttonWidth)
            << c.rowWidth << " wide, widest label " << c.widestLabel;

    useModel (modelJson ({}));
    struct Layout
    {
        int labels, height;
    };
    // Buttons stand three to a line, and the height is 8 plus 36 per line: 4 labels need two lines
    // and 80, 7 need three lines and 116. A row without buttons has its own height of 30.
    for (const auto& l : { Layout { 0, 30 }, Layout { 1, 44 }, Layout { 3, 44 }, Layout { 4, 80 }, Layout { 7, 116 } })
    {
        SCOPED_TRACE (l.labels);
        auto row = toggleRow (l.labels);
        EXPECT_EQ (row->getHeight(), l.height);
        for (int j = 0; j < l.labels; ++j)
        {
            EXPECT_EQ (row->toggleButtons[j]->getComponentID(), "myToggleButton" + juce::String (j));
            EXPECT_EQ (row->toggleButtons[j]->getWidth(), row->toggleButtons[0]->getWidth());
        }
    }

    // There are two tips for three buttons, since the trailing comma adds no entry. The second tip
    // is empty and the third is absent, and both buttons end up without a tooltip.
    auto tipped = toggleRow (3, R"(,"enumeration2":["first","",])");
    EXPECT_EQ (tipped->toggleButtons[0]->getTooltip(), "first");
    EXPECT_EQ (tipped->toggleButtons[1]->getTooltip(), "");
    EXPECT_EQ (tipped->toggleButtons[2]->getTooltip(), "");
}

TEST_F (CsvSwitchRowsTest, AToggleWritesTheRowsTableAndSavesIt)
{
    auto& controller = useModel (modelJson ({}));
    controller.values = { 5 };
    auto row = toggleRow (3);
    row->updateData();
    // 5 has bits 0 and 2 set. Button 1 adds bit 1 and gives 7, then button 0 clears bit 0 and
    // gives 6, with one save per click.
    click (*row->toggleButtons[1]);
    EXPECT_EQ ((int) controller.values[0], 7);
    click (*row->toggleButtons[0]);
    EXPECT_EQ ((int) controller.values[0], 6);
    EXPECT_EQ (controller.count ("saveCsvValue"), 2);

    // The same row stays in use while its table changes underneath, so the entry has to be looked
    // up again at the click.
    controller.values.clear();
    click (*row->toggleButtons[2]);
    EXPECT_EQ (controller.count ("saveCsvValue"), 2) << "an empty table sends nothing";
    controller.values = { "text" };
    click (*row->toggleButtons[2]);
    EXPECT_EQ (controller.count ("saveCsvValue"), 2) << "nor does an entry that holds no number";
}

TEST_F (CsvSwitchRowsTest, OnTheKem27AToggleSendsTheWholeBitField)
{
    auto& controller = connectAs ("Kem 27", "3E");
    controller.values = { objectEntry (5) };
    // Parameter id 130 doesn't fit into 7 bits, so the expected message needs both id bytes. The
    // value sent is 7, the old 5 with bit 1 added, not just the bit that changed.
    auto row = toggleRow (3, R"(,"parameterId":130)");
    row->updateData();
    click (*row->toggleButtons[1]);
    // Emptied after the first click, so the second finds no entry to combine its bit with. It must
    // neither add an entry nor send a bit field made up from 0.
    controller.values.clear();
    click (*row->toggleButtons[2]);

    EXPECT_EQ ((int) controller.values.size(), 0);
    EXPECT_EQ (controller.count ("saveCsvValue"), 0);
    const std::vector<juce::Array<juce::uint8>> expected { bytesOf (kem27Write (130, 7)) };
    EXPECT_EQ (receivedBytes(), expected) << "the click on the empty table sends no 0";
}

TEST_F (CsvSwitchRowsTest, ACheckBoxWritesOneOrZero)
{
    auto& controller = useModel (modelJson ({}));
    controller.values = { 0 };
    auto row = definitionRow (R"({"type":"csvcheckbox","title":"Hold","index":0,"checkboxLabel":"On"})");
    ASSERT_NE (row->toggleButton, nullptr);
    EXPECT_EQ (row->toggleButton->getComponentID(), "csv_checkbox");
    EXPECT_EQ (row->toggleButton->getButtonText(), "On");
    EXPECT_EQ (row->getHeight(), 30);
    EXPECT_EQ (row->toggleButton->getWidth(), CsvSwitchRows::checkboxWidth ("On"));

    click (*row->toggleButton);
    EXPECT_EQ ((int) controller.values[0], 1);
    click (*row->toggleButton);
    EXPECT_EQ ((int) controller.values[0], 0);
    EXPECT_EQ (controller.count ("saveCsvValue"), 2);

    // An empty label takes 28 and a single letter 56. The long label follows its text: the width
    // in the 14 point font plus 46, cut to a whole number.
    EXPECT_EQ (CsvSwitchRows::checkboxWidth (""), 28);
    EXPECT_EQ (CsvSwitchRows::checkboxWidth ("a"), 56);
    const juce::String wide ("A rather long label");
    EXPECT_EQ (CsvSwitchRows::checkboxWidth (wide), (int) (juce::Font (14.0f).getStringWidthFloat (wide) + 46.0f));
}

TEST_F (CsvSwitchRowsTest, OnTheKem27ACheckBoxWithoutParameterStoresAndSendsNothing)
{
    auto& controller = connectAs ("Kem 27", "3E");
    controller.values = { 0 };
    // The definition has no "parameterId". The click still changes the entry in memory to 1, but
    // with no id to address there is no parameter write, and the save call is not used in its
    // place.
    auto row = definitionRow (R"({"type":"csvcheckbox","title":"Hold","index":0})");
    click (*row->toggleButton);
    EXPECT_EQ ((int) controller.values[0], 1);
    EXPECT_TRUE (instrument->received.empty());
    EXPECT_TRUE (controller.calls.isEmpty());
}

TEST_F (CsvSwitchRowsTest, TheRefreshShowsTheEntryAndSendsNothing)
{
    auto& controller = useModel (modelJson ({}));
    auto switches = switchRow (33);
    auto toggles = toggleRow (3);
    auto checkbox = definitionRow (R"({"type":"csvcheckbox","title":"Hold","index":0})");
    auto outside = switchRow (2, "4");

    // Just the sign bit is set: switch 31 is on, and switch 32 is off because it shows bit 0. The
    // check box ticks, as a negative number is not 0 either.
    controller.values = { (int) 0x80000000u };
    controller.sendSynchronousChangeMessage();
    for (int j = 0; j < 33; ++j)
        EXPECT_EQ (switches->switches[j]->getToggleState(), j == 31) << j;
    EXPECT_TRUE (checkbox->toggleButton->getToggleState());

    controller.values = { objectEntry (5) };
    // Set by hand and without a notification, so the row with index 4 shows something that a
    // refresh reading a missing entry as 0 would wipe out.
    outside->switches[0]->setToggleState (true, juce::dontSendNotification);
    controller.sendSynchronousChangeMessage();
    EXPECT_TRUE (switches->switches[0]->getToggleState());
    EXPECT_TRUE (switches->switches[32]->getToggleState()) << "the 33rd switch shows bit 0";
    EXPECT_TRUE (toggles->toggleButtons[2]->getToggleState());
    EXPECT_FALSE (toggles->toggleButtons[1]->getToggleState());
    EXPECT_TRUE (outside->switches[0]->getToggleState()) << "an index outside the table leaves the controls";

    // Bit 0 of 2 is clear, so this tells a test for "not 0" from a test of the lowest bit.
    controller.values = { 2 };
    controller.sendSynchronousChangeMessage();
    EXPECT_TRUE (checkbox->toggleButton->getToggleState()) << "any value but 0 ticks";
    // Runs whatever the refreshes may have posted. Without it a late click message could still
    // write after the checks.
    pump();
    EXPECT_TRUE (controller.calls.isEmpty());
    EXPECT_TRUE (sent.calls.empty());
}
