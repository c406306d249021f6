/*
 * Runs the numeric rows (number box, slider, knob, letter-and-number pair and the shared number
 * box) through user actions and read-backs, on a connected KEM 27 and on another model. A user's
 * change goes into the table of the row's page; the KEM 27 then gets a packet 0x50 message, while
 * the other model gets a saveCsvValue call. The shared number box stands apart, as it sends a
 * command and stores nothing. Knob tests depend on simulated time, because a movement is written
 * only after the bar has been still for 500 ms or when the row is destroyed.
 */
#include "settings/CsvNumericRows.h"

#include "settings/CsvRowTestFixture.h"
#include "widgets/ThemeColours.h"

namespace
{
// This number and the index below are repeated as plain text in the definitions of actions(), so a
// change here has to be made there too.
constexpr int parameterId = 300;
constexpr int entryIndex = 2;
/** Put where the row must not write: the other table's entry at the same index. */
constexpr int untouched = 99;

/** One kind of numeric row: its definition, and what a user action writes. */
struct NumericAction
{
    const char* kind;
    const char* definition;
    // The row must show this number after the first read-back, so it has to lie within the range
    // of the definition.
    int stored;
    // Some of these functions capture the fixture, so an action must not outlive the test that
    // made it.
    std::function<void (SettingRow&)> act;
    // Each value written, in order. The last one must be left in the table, and the length is the
    // expected number of messages or save calls.
    std::vector<int> writes;
};

/** Where a row lives: the model, its model byte and the row's page. */
struct Placement
{
    const char* deviceName;
    const char* m2;
    ROW_PAGE_TYPE page;
};
} // namespace

class CsvNumericRowsTest : public CsvRowTestFixture
{
protected:
    /** The row's own table holds `stored` at entryIndex (an object with the parameter number on
        the KEM 27, a number elsewhere); the other table holds `untouched` there. */
    void fillTables (const Placement& where, int stored)
    {
        const bool kem27 = juce::String (where.deviceName) == "Kem 27";
        const juce::var own = kem27 ? object ({ { "parameterId", parameterId }, { "value", stored } }) : juce::var (stored);
        // The row's entry is the third element, which is what entryIndex 2 refers to.
        juce::Array<juce::var> ownTable { 0, 0, own }, otherTable { 0, 0, untouched };
        general->values = where.page == ROW_PAGE_GLOBAL ? ownTable : otherTable;
        patchTable() = where.page == ROW_PAGE_PATCH ? ownTable : otherTable;
    }

    // Picks the table by page in the same way as fillTables(). It returns the live table, so a
    // test sees what the row has just written.
    juce::Array<juce::var>& ownTable (const Placement& where)
    {
        return where.page == ROW_PAGE_PATCH ? patchTable() : general->values;
    }
    juce::Array<juce::var>& otherTable (const Placement& where)
    {
        return where.page == ROW_PAGE_PATCH ? general->values : patchTable();
    }

    // triggerClick() only queues the click, so the messages run after each one. Three clicks then
    // give three separate changes, such as 11, 12 and 13.
    static void clickButton (SettingRow& row, const char* text, int times)
    {
        auto* button = sliderButton (*row.slider, text);
        ASSERT_NE (button, nullptr);
        for (int i = 0; i < times; ++i)
        {
            button->triggerClick();
            SimulatedMidiRig::runPendingMessages();
        }
    }

    /** Shown number of a row: its slider, its bar, or its two lists packed. */
    static int shown (SettingRow& row)
    {
        // A knob is recognised by its bar and the pair by its combo box; what is left has a plain
        // slider. The pair is packed as letter * 256 + number, both counted from 0.
        if (row.linearBar != nullptr)
            return (int) row.linearBar->slider.getValue();
        if (row.comboBox != nullptr)
            return CsvNumericRows::packLetterAndNumber (row.comboBox->getSelectedItemIndex(),
                                                        row.secondComboBox->getSelectedItemIndex());
        return (int) row.slider->getValue();
    }

    std::vector<NumericAction> actions()
    {
        return {
            { "three + clicks on a number box",
              R"({"type":"csvspinbox","title":"Depth","index":2,"parameterId":300,"min":0,"max":127})", 10,
              [] (SettingRow& row) { clickButton (row, "+", 3); }, { 11, 12, 13 } },
            { "a slider drag, written on release",
              R"({"type":"csvSlider","title":"Depth","index":2,"parameterId":300,"min":0,"max":90})", 10,
              [this] (SettingRow& row)
              {
                  // The last argument is a check made before the slider is released: nothing may
                  // be saved while the drag is still going on.
                  dragSlider (*row.slider, 10, 90, [this] { EXPECT_TRUE (general->calls.isEmpty()); });
              },
              { 90 } },
            { "letter T, then number 20",
              R"({"type":"csvcombo_spinbox","title":"Bank","index":2,"parameterId":300})", 772,
              [] (SettingRow& row)
              {
                  // The start value 772 is 3 * 256 + 4. Changing the letter keeps the number,
                  // giving 19 * 256 + 4 = 4868, and the number then makes it 4883. Each list
                  // writes by itself, hence two writes.
                  row.comboBox->setSelectedItemIndex (19, juce::sendNotificationSync);
                  row.secondComboBox->setSelectedItemIndex (19, juce::sendNotificationSync);
              },
              { 19 * 256 + 4, 4883 } },
            { "three knob moves within 500 ms",
              R"({"type":"csvknob","title":"Cutoff","index":2,"parameterId":300,"min":0,"max":127})", 10,
              [this] (SettingRow& row)
              {
                  // The moves come at 0, 200 and 400 ms, and each one restarts the wait of 500 ms.
                  // A wait counted from the first move would already have ended at 500 ms.
                  for (double v : { 20.0, 40.0, 64.0 })
                  {
                      row.linearBar->slider.setValue (v, juce::sendNotificationSync);
                      rig.advance (200);
                  }
                  rig.advance (299);
                  // The clock now stands at 899 ms, which is 499 ms after the last move. One more
                  // millisecond completes the wait, and 64 is written alone, without 20 or 40.
                  EXPECT_TRUE (general->calls.isEmpty()) << "nothing before the bar settles";
                  EXPECT_TRUE (receivedWithPacket (0x50).empty());
                  rig.advance (1);
              },
              { 64 } },
        };
    }
};

TEST_F (CsvNumericRowsTest, UserChangesWriteTheRowsOwnEntryAndSendItOnce)
{
    // The KEM 27 is tried on both pages because each page has its own table; the other model is
    // tried on the global page.
    const Placement placements[] = {
        { "Kem 27", "3E", ROW_PAGE_PATCH },
        { "Kem 27", "3E", ROW_PAGE_GLOBAL },
        { "Test Synth", "40", ROW_PAGE_GLOBAL },
    };
    for (const auto& where : placements)
    {
        for (const auto& action : actions())
        {
            SCOPED_TRACE (juce::String (where.deviceName) + (where.page == ROW_PAGE_PATCH ? ", patch page: " : ", global page: ")
                          + action.kind);
            connectModel (where.deviceName, where.m2);
            fillTables (where, action.stored);
            auto row = definitionRow (action.definition, where.page);
            row->updateData();
            EXPECT_EQ (shown (*row), action.stored);
            // Earlier sends are dropped, so the later check that this list is empty covers the
            // action alone.
            sent.calls.clear();

            action.act (*row);

            const auto& entry = ownTable (where)[entryIndex];
            EXPECT_EQ (SettingRow::entryNumber (entry), action.writes.back());
            // The other table has its own value at the same index, so a row that picked the wrong
            // page would overwrite it and be noticed.
            EXPECT_EQ ((int) otherTable (where)[entryIndex], untouched) << "the other table is left alone";
            EXPECT_TRUE (sent.calls.empty());

            const auto wire = receivedWithPacket (0x50);
            if (juce::String (where.deviceName) == "Kem 27")
            {
                EXPECT_EQ ((int) entry["parameterId"], parameterId) << "the entry keeps its other properties";
                EXPECT_EQ (general->count ("saveCsvValue"), 0);
                // One message is expected for each write, in the same order, so both a lost and a
                // repeated send make the test fail.
                std::vector<Bytes> expected;
                for (int v : action.writes)
                    expected.push_back (kem27Write (parameterId, v));
                EXPECT_EQ (wire, expected);
            }
            else
            {
                EXPECT_TRUE (entry.isInt()) << "a number entry stays a number";
                EXPECT_EQ (general->count ("saveCsvValue"), (int) action.writes.size());
                EXPECT_TRUE (wire.empty());
            }
            row.reset();
        }
    }
}

TEST_F (CsvNumericRowsTest, LimitsOfTheNumberBoxAndSlider)
{
    connectModel ("Test Synth", "40");
    general->values = { 0, 0, 127 };
    auto spin = definitionRow (R"({"type":"csvspinbox","title":"Depth","index":2,"min":0,"max":127})");
    spin->updateData();
    // The value is already 127, so the click leaves it unchanged, and without a change there is
    // nothing to save.
    clickButton (*spin, "+", 1);
    EXPECT_TRUE (general->calls.isEmpty()) << "a click on + at the maximum changes nothing";

    general->values = { 0, 0, 10 };
    auto slider = definitionRow (R"({"type":"csvSlider","title":"Depth","index":2,"min":0,"max":90})");
    // The value is set with a notification but without a drag, so no release follows and the row
    // must stay quiet.
    slider->slider->setValue (50, juce::sendNotificationSync);
    EXPECT_TRUE (general->calls.isEmpty()) << "a slider writes when released, not while it moves";
}

TEST_F (CsvNumericRowsTest, AnIndexOutsideTheTableIsNeitherWrittenNorShown)
{
    const char* const definitions[] = {
        R"({"type":"csvspinbox","title":"A","index":INDEX,"parameterId":300,"min":0,"max":127})",
        R"({"type":"csvSlider","title":"A","index":INDEX,"parameterId":300,"min":0,"max":127})",
        R"({"type":"csvcombo_spinbox","title":"A","index":INDEX,"parameterId":300})",
        R"({"type":"csvknob","title":"A","index":INDEX,"parameterId":300,"min":0,"max":127})",
    };
    for (const char* device : { "Kem 27", "Test Synth" })
    {
        connectModel (device, juce::String (device) == "Kem 27" ? "3E" : "40");
        // The table has three entries, so 3 is the first index past its end. The last index is a
        // JSON string, which must be refused in the same way as a number.
        for (const char* index : { "3", "-1", "\"700\"" })
            for (const char* text : definitions)
            {
                const auto definition = juce::String (text).replace ("INDEX", index);
                SCOPED_TRACE (juce::String (device) + ": " + definition);
                general->values = { 1, 2, 3 };
                auto row = definitionRow (definition);
                // The controls start at different values, so the read-back is compared with what
                // this row showed before and not with a fixed number.
                const int before = shown (*row);
                row->updateData();
                EXPECT_EQ (shown (*row), before);

                // Each kind of row is worked in its own way. The knob needs more than 500 ms
                // afterwards, or a wrong write would still be waiting when the table is checked.
                // Control type 43 picks out the slider, which needs a drag with a release; the
                // number box is left for the click.
                if (row->linearBar != nullptr)
                {
                    row->linearBar->slider.setValue (64, juce::sendNotificationSync);
                    rig.advance (600);
                }
                else if (row->comboBox != nullptr)
                    row->comboBox->setSelectedItemIndex (5, juce::sendNotificationSync);
                else if (row->controlType == 43)
                    dragSlider (*row->slider, 0, 100);
                else
                    clickButton (*row, "+", 1);

                EXPECT_EQ (general->values, (juce::Array<juce::var> { 1, 2, 3 }));
                EXPECT_TRUE (general->calls.isEmpty());
                EXPECT_TRUE (instrument->received.empty());
            }
    }
}

TEST_F (CsvNumericRowsTest, ReadBackShowsEveryEntryFormAndSendsNothing)
{
    connectModel ("Test Synth", "40");
    struct Case
    {
        juce::var entry;
        int shown; ///< -1: the row stays as it was
    };
    // An object without "value" counts as 0, and so does text: "12" is not parsed. For the
    // letter-and-number pair, 12 is letter 0 and number position 12, which packs to 12 again.
    const Case numberCases[] = {
        { 12, 12 },
        { 12.7, 12 },
        { object ({ { "value", 12 } }), 12 },
        { object ({ { "other", 3 } }), 0 },
        { "12", 0 },
    };
    const char* const kinds[] = {
        R"({"type":"csvspinbox","title":"A","index":0,"min":0,"max":127})",
        R"({"type":"csvSlider","title":"A","index":0,"min":0,"max":127})",
        R"({"type":"csvknob","title":"A","index":0,"min":0,"max":127})",
        R"({"type":"csvcombo_spinbox","title":"A","index":0})",
    };
    for (const char* kind : kinds)
        for (const auto& c : numberCases)
        {
            SCOPED_TRACE (juce::String (kind) + " " + juce::JSON::toString (c.entry, true));
            general->values = { c.entry };
            auto row = definitionRow (kind);
            row->updateData();
            EXPECT_EQ (shown (*row), c.shown);
        }

    // The shared number box shows only object entries, and reads "index" 0 when it has none.
    const Case commonCases[] = {
        { object ({ { "value", 12 } }), 12 },
        { object ({ { "other", 3 } }), 0 },
        { 12, -1 },
    };
    for (const char* kind : { R"({"type":"common_csvspinbox","title":"A","cmd":"1A","index":0,"min":0,"max":127})",
                              R"({"type":"common_csvspinbox","title":"A","cmd":"1A","min":0,"max":127})" })
        for (const auto& c : commonCases)
        {
            SCOPED_TRACE (juce::String (kind) + " " + juce::JSON::toString (c.entry, true));
            general->values = { c.entry };
            auto row = definitionRow (kind);
            // The box starts at 7, a value that no entry contains, so an ignored entry can be told
            // from one that was read as 0.
            row->slider->setValue (7, juce::dontSendNotification);
            row->updateData();
            EXPECT_EQ ((int) row->slider->getValue(), c.shown < 0 ? 7 : c.shown);
        }

    // 772 is 3 * 256 + 4. Positions count from 0, so they show as the fourth letter, D, and the
    // number 5.
    general->values = { 772 };
    auto pair = definitionRow (R"({"type":"csvcombo_spinbox","title":"A","index":0})");
    pair->updateData();
    EXPECT_EQ (pair->comboBox->getText(), "D");
    EXPECT_EQ (pair->secondComboBox->getText(), "5");

    // Queued messages run before the checks, so a write caused late by a read-back would be caught
    // as well.
    pump();
    EXPECT_TRUE (sent.calls.empty());
    EXPECT_TRUE (general->calls.isEmpty()) << "a read-back never writes back";
    EXPECT_TRUE (instrument->received.empty());
}

TEST_F (CsvNumericRowsTest, ABroadcastOfTheRowsControllerRefreshesIt)
{
    connectModel ("Kem 27", "3E");
    patchTable() = { object ({ { "parameterId", parameterId }, { "value", 5 } }) };
    auto row = definitionRow (R"({"type":"csvSlider","title":"A","index":0,"parameterId":300,"min":0,"max":127})",
                              ROW_PAGE_PATCH);
    // The entry is changed in place and updateData() is not called, so the slider can reach 42
    // only through the controller's change message. That message is delivered asynchronously,
    // hence the pump().
    patchTable().getReference (0).getDynamicObject()->setProperty ("value", 42);
    core->patchSettingsController->sendChangeMessage();
    pump();
    EXPECT_EQ (row->slider->getValue(), 42.0);
    EXPECT_TRUE (instrument->received.empty());
}

TEST_F (CsvNumericRowsTest, KnobFormulaCoarseDragAndUnit)
{
    connectModel ("Test Synth", "40");
    struct Case
    {
        const char* extra;
        int value;
        const char* label;
    };
    // With x = 127 the second formula gives 63 * 100 / 63 = 100. The one with Math.exp and
    // Math.max gives 1 + 100 / 10 = 11. Text that is no formula, or one that does not end, falls
    // back to the plain number, so evaluation has to be cut off. A unit does not appear in this
    // label. The last literal needs the ~ delimiter because its text contains the characters that
    // would end a plain raw string.
    const Case cases[] = {
        { R"("fmt":"x/10")", 64, "6.4" },
        { R"("fmt":"(x-64)*100/63")", 64, "0" },
        { R"("fmt":"(x-64)*100/63")", 127, "100" },
        { R"("fmt":"")", 64, "64" },
        { R"("unit":"ms")", 64, "64" },
        // Only the variable is renamed, never the x inside a longer name.
        { R"("fmt":"Math.exp(x*0)+Math.max(x,100)/10")", 64, "11" },
        { R"("fmt":"x.toFixed(1)*2")", 3, "6" },
        { R"("fmt":"this is not a formula")", 64, "64" },
        { R"~("fmt":"(function(){while(true){}})()")~", 64, "64" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.extra);
        general->values = { c.value };
        auto row = definitionRow (juce::String (R"({"type":"csvknob","title":"Cutoff","index":0,"min":0,"max":127,)")
                                  + c.extra + "}");
        row->updateData();
        EXPECT_EQ (row->linearBar->valueLabel.getText(), c.label);
    }

    struct Drag
    {
        const char* extra;
        bool coarse;
        const char* unitText;
    };
    // Coarse dragging needs both the "scalar" type and an align of 14, given as a number or as
    // text. The word "percent" in a unit becomes the % sign, and " ms" keeps a leading space to
    // stand apart from the number.
    const Drag drags[] = {
        { R"("valueType":"scalar","align":14)", true, "" },
        { R"("valueType":"scalar","align":"14")", true, "" },
        { R"("valueType":"scalar","align":7)", false, "" },
        { R"("valueType":"int","align":14)", false, "" },
        { R"("unit":"percent")", false, "%" },
        { R"("unit":"percent per s")", false, "%/s" },
        { R"("unit":"ms")", false, " ms" },
    };
    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.extra);
        auto row = definitionRow (juce::String (R"({"type":"csvknob","title":"Cutoff","description":"Tip","index":0,"min":0,"max":16383,)")
                                  + d.extra + "}");
        EXPECT_EQ (row->linearBar->slider.coarseMode, d.coarse);
        EXPECT_EQ (row->linearBar->unitText, d.unitText);
        EXPECT_EQ (row->titleEditors[0]->getTooltip(), "Tip");
    }
}

TEST_F (CsvNumericRowsTest, AKnobShowsWhereItsThumbStandsBeforeAnyValueArrives)
{
    // The bar's thumb starts at 50; its range may move it, and no value has come yet (a demo).
    struct Case
    {
        const char* range;
        double thumb;
        const char* label;
    };
    // The thumb's 50 is pulled to the nearest end of the range: down to 24 or 10, up to 60. The
    // label must follow the thumb and pass through the formula, so 50 * 100 / 127 shows as 39.37.
    const Case cases[] = {
        { R"("min":1,"max":127)", 50, "50" },
        { R"("min":0,"max":24)", 24, "24" },
        { R"("min":1,"max":10)", 10, "10" },
        { R"("min":60,"max":90)", 60, "60" },
        { R"("min":0,"max":127,"fmt":"x*100/127")", 50, "39.37" },
    };
    for (const char* device : { "Kem 27", "Test Synth" })
    {
        connectModel (device, juce::String (device) == "Kem 27" ? "3E" : "40");
        // With an empty table even index 0 has no entry, so updateData() finds nothing to show.
        general->values = {};
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (device) + ": " + c.range);
            auto row = definitionRow (juce::String (R"({"type":"csvknob","title":"Fixed Velocity","index":0,)") + c.range + "}");
            row->updateData();
            EXPECT_EQ (row->linearBar->slider.getValue(), c.thumb);
            EXPECT_EQ (row->linearBar->valueLabel.getText(), c.label);
        }
    }
}

TEST_F (CsvNumericRowsTest, AKnobDestroyedWhileAMovementWaitsWritesItFirst)
{
    connectModel ("Test Synth", "40");
    general->values = { 10 };
    auto row = definitionRow (R"({"type":"csvknob","title":"Cutoff","index":0,"min":0,"max":127})");
    row->linearBar->slider.setValue (70, juce::sendNotificationSync);
    // The 500 ms wait has only just begun, so destroying the row has to write 70 itself or the
    // movement would be lost.
    row.reset();
    EXPECT_EQ ((int) general->values[0], 70);
    EXPECT_EQ (general->count ("saveCsvValue"), 1);
    // Going past the end of the wait shows that no timer is left to write a second time or to
    // reach the destroyed row.
    rig.advance (600);
    EXPECT_EQ (general->count ("saveCsvValue"), 1);
}

TEST_F (CsvNumericRowsTest, SliderTitlesChooseTrackColourAndPercentSuffix)
{
    connectModel ("Test Synth", "40");
    struct Case
    {
        const char* title;
        juce::Colour track;
        const char* shown;
    };
    // The title decides the look. The percent sign is only a suffix: in a range up to 127, the
    // value 64 reads "64%" and is not converted. "Legato Mode" shares the track colour but not the
    // suffix, and "keybed" alone gets neither.
    const Case cases[] = {
        { "Keybed Velocity", Zandorvik::themeColour800, "64%" },
        { "Legato Mode", Zandorvik::themeColour800, "64" },
        { "keybed", Zandorvik::themeColour500, "64" },
        { "Depth", Zandorvik::themeColour500, "64" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto row = definitionRow (juce::String (R"({"type":"csvSlider","index":0,"min":0,"max":127,"title":")") + c.title + "\"}");
        EXPECT_EQ (row->slider->findColour (juce::Slider::trackColourId), c.track);
        EXPECT_EQ (row->slider->getTextFromValue (64), c.shown);
        EXPECT_FALSE (row->slider->isTextBoxEditable());
    }
}

TEST_F (CsvNumericRowsTest, RowsAreLaidOutAsTitleAndControl)
{
    connectModel ("Test Synth", "40");
    struct Item
    {
        float minWidth, leftMargin;
    };
    struct Case
    {
        const char* definition;
        std::vector<Item> items;
    };
    // Each item is a minimum width and a left margin, with the title first. The pair has three
    // items because its two lists are placed separately. The definitions carry a "name" but no
    // "title", which makes the row use the text "Title".
    const Case cases[] = {
        { R"({"type":"csvspinbox","index":0,"name":"Unnamed"})", { { 249, 20 }, { 150, 10 } } },
        { R"({"type":"common_csvspinbox","cmd":"1A","name":"Unnamed"})", { { 249, 20 }, { 150, 0 } } },
        { R"({"type":"csvSlider","index":0,"name":"Unnamed"})", { { 249, 20 }, { 300, 10 } } },
        { R"({"type":"csvknob","index":0,"name":"Unnamed"})", { { 249, 20 }, { 330, 0 } } },
        { R"({"type":"csvcombo_spinbox","index":0,"name":"Unnamed"})", { { 249, 20 }, { 100, 10 }, { 95, 5 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.definition);
        auto row = definitionRow (c.definition);
        EXPECT_EQ (row->getBounds(), juce::Rectangle<int> (0, 0, 800, 30));
        // This check is fatal because the loop below indexes the layout items by the expected
        // count.
        ASSERT_EQ (row->mainBox.items.size(), (int) c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i)
        {
            EXPECT_EQ (row->mainBox.items[(int) i].minWidth, c.items[i].minWidth);
            EXPECT_EQ (row->mainBox.items[(int) i].margin.left, c.items[i].leftMargin);
        }
        EXPECT_EQ (row->titleEditors[0]->getText(), "Title") << "a definition without a title";
        EXPECT_NE (row->findChild ("title"), nullptr);
    }

    auto pair = definitionRow (R"({"type":"csvcombo_spinbox","title":"Bank","index":0})");
    EXPECT_EQ (pair->comboBox->getName(), "myComboBox1");
    EXPECT_EQ (pair->secondComboBox->getName(), "myComboBox2");
    // Twenty letters and twenty numbers, so position 19 is the last one in both lists and shows
    // "20" in the second.
    EXPECT_EQ (pair->comboBox->getNumItems(), 20);
    EXPECT_EQ (pair->secondComboBox->getItemText (19), "20");
}

TEST_F (CsvNumericRowsTest, SharedNumberBoxSendsItsCommandAndStoresNothing)
{
    connectModel ("Test Synth", "40");
    struct Case
    {
        const char* cmd;
        int value;
        std::vector<int> bytes; ///< empty: nothing is sent
    };
    // The command is read as hexadecimal and cut to its low byte, so "148" means 0x148 and sends
    // 48. A value above 127 is limited to 7F, but a command above 7F, such as 9F, is refused.
    // Unreadable, empty and missing commands send nothing either.
    const Case cases[] = {
        { R"("cmd":"1A",)", 5, { 0x1A, 0x05 } },
        { R"("cmd":"0x48",)", 5, { 0x48, 0x05 } },
        { R"("cmd":"148",)", 5, { 0x48, 0x05 } },
        { R"("cmd":"1A",)", 200, { 0x1A, 0x7F } },
        { R"("cmd":"9F",)", 5, {} },
        { R"("cmd":"zz",)", 5, {} },
        { R"("cmd":"",)", 5, {} },
        { "", 5, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.cmd) + juce::String (c.value));
        general->values = { 0 };
        // The range reaches 255 so that the box itself accepts 200 and the limit is applied when
        // the row sends.
        auto row = definitionRow (juce::String (R"({"type":"common_csvspinbox","title":"Mode","index":0,)") + c.cmd
                                  + R"("min":0,"max":255})");
        sent.calls.clear();
        row->slider->setValue (c.value, juce::sendNotificationSync);
        if (c.bytes.empty())
        {
            EXPECT_TRUE (sent.calls.empty());
            continue;
        }
        ASSERT_EQ (sent.calls.size(), 1u);
        // 116 and 16 are the decimal forms of packet 0x74 and sub-packet 0x10.
        EXPECT_EQ (sent.calls[0].packet, 116);
        EXPECT_EQ (sent.calls[0].subPacket, 16);
        EXPECT_EQ (sent.calls[0].data, (Bytes { (juce::uint8) c.bytes[0], (juce::uint8) c.bytes[1] }));
        EXPECT_TRUE (sent.calls[0].text.isEmpty());
    }
    EXPECT_TRUE (general->calls.isEmpty());
    EXPECT_EQ ((int) general->values[0], 0);

    auto silent = definitionRow (R"({"type":"common_csvspinbox","title":"Mode","cmd":"1A","min":0,"max":127})");
    // A row may have no send function, and a change must then pass without a call. The box still
    // moves to 3, which the next step builds on.
    silent->sendValue = nullptr;
    silent->slider->setValue (3, juce::sendNotificationSync);

    // On the page the command becomes one message of packet 74, sub-packet 10.
    silent->sendValue = [] (int p, int s, Bytes d, juce::String t) { GeneralController::setOneParameter (p, s, d, t); };
    // The click takes the box from 3 to 4, which is the 04 in the expected bytes.
    clickButton (*silent, "+", 1);
    pump();
    ASSERT_EQ (instrument->received.size(), 1u);
    const auto& message = instrument->received[0];
    // The last five bytes are packet, sub-packet, command, value and the closing F7; the header in
    // front depends on the connected model and is left out.
    const Bytes tail (message.getRawData() + message.getRawDataSize() - 5, 5);
    EXPECT_EQ (tail, (Bytes { 0x74, 0x10, 0x1A, 0x04, 0xF7 }));
}
