/*
 * Builds rows from short JSON definitions and checks what reaches the controller's value table,
 * its recorded calls and the bytes sent to the device. A test installs its model first, with
 * useModel or connectAs, and fills the table before a write or refresh, since rows work through
 * that model's controllers. After useModel a write ends in saveCsvValue; after connectAs with the
 * Kem 27 it ends in a single parameter message. The last test goes the other way, from controller
 * broadcasts back to the toggles.
 */
#include "settings/SettingRow.h"

#include "support/DefinitionRowFixture.h"

// What every row built from a table definition shares: the choice of control type by the
// "type" text, the value entry read and written by "index", the send path of a write, and
// which controllers the row listens to.
class SettingRowDefinitionTest : public DefinitionRowFixture
{
};

// Case is part of the spelling: "subGroup" and "csvSlider" carry a capital, "csvswitch" does not,
// and the next test shows that "CSVSWITCH" and "group" match nothing.
TEST_F (SettingRowDefinitionTest, TheTypeTextChoosesTheControlType)
{
    useModel (modelJson ({}));
    struct Case
    {
        const char* type;
        int controlType;
    };
    const Case cases[] = {
        { "Group", 36 },        { "subGroup", 37 },        { "csvswitch", 38 },          { "csvtogglebutton", 39 },
        { "csvcheckbox", 40 },  { "csvspinbox", 41 },      { "csvknob", 42 },            { "csvSlider", 43 },
        { "csvcombo_spinbox", 44 }, { "csvCombo", 45 },    { "recall_memory", 46 },      { "csv_text", 47 },
        { "csvtwochar", 48 },   { "csv16char", 49 },       { "csv_patch", 50 },          { "common_csvcombo", 51 },
        { "common_csvspinbox", 52 }, { "common_csvcombo_ex", 53 }, { "yf35patches", 104 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto row = definitionRow (juce::String (R"({"name":"n","title":"t","type":")") + c.type + R"("})");
        EXPECT_EQ (row->controlType, c.controlType);
        EXPECT_NE (row->getFamily(), nullptr);
    }

    auto shared = definitionRow (R"({"title":"Note","type":"common_csvcombo_ex"})");
    EXPECT_EQ (shared->options.size(), 12);
    EXPECT_EQ (shared->options[1], "C#");
    EXPECT_EQ (shared->secondOptions, juce::StringArray ({ "0", "1", "2", "3", "4", "5", "6", "7" }));
}

// A row needs both an exactly spelled type and a title. The csvcheckbox case has a known type and
// an index but no title, so it stays empty, as do an array and a bare string, which have no
// properties to read.
TEST_F (SettingRowDefinitionTest, ADefinitionThatNamesNoKnownTypeBuildsAnEmptyRow)
{
    useModel (modelJson ({}));
    for (const char* json : { R"({"title":"t","type":"CSVSWITCH"})", R"({"title":"t","type":"group"})",
                              R"({"title":"t","type":"slider"})", R"({"title":"t"})",
                              R"({"type":"csvcheckbox","index":0})", R"([1,2])", R"("csvcheckbox")" })
    {
        SCOPED_TRACE (json);
        auto row = definitionRow (json);
        EXPECT_EQ (row->controlType, 0);
        EXPECT_EQ (row->getFamily(), nullptr);
        EXPECT_EQ (row->getWidth(), 0);
        EXPECT_EQ (row->getHeight(), 0);
        EXPECT_EQ (row->getNumChildComponents(), 0);
    }
}

TEST_F (SettingRowDefinitionTest, ReadingAnEntryTakesItsNumber)
{
    auto& controller = useModel (modelJson ({}));
    controller.values = { 5, 3.7, objectEntry (9), parse ("{}"), "12", parse (R"({"value":"14"})"), -2.5 };
    auto row = definitionRow (R"({"title":"t","type":"csvcheckbox"})");
    struct Case
    {
        const char* definition;
        int expected;
    };
    // Fractions are cut toward zero: 3.7 reads 3 and -2.5 reads -2. Text counts inside an object,
    // where "14" reads 14, but the bare text "12" reads 0. The index may itself be text; a
    // missing, negative or too large one reads 0.
    const Case cases[] = {
        { R"({"index":0})", 5 },   { R"({"index":1})", 3 },  { R"({"index":2})", 9 },  { R"({"index":3})", 0 },
        { R"({"index":4})", 0 },   { R"({"index":5})", 14 }, { R"({"index":6})", -2 }, { R"({"index":"2"})", 9 },
        { R"({"index":7})", 0 },   { R"({"index":-1})", 0 }, { R"({})", 0 },           { R"({"index":99999})", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.definition);
        EXPECT_EQ (row->readCsvEntryValue (parse (c.definition)), c.expected);
    }
    EXPECT_TRUE (controller.calls.isEmpty());
}

// A number slot is replaced by the int, an object keeps its other properties and gets the new
// "value", and a text slot stays as it is though the save still runs. An index outside the
// one-entry table prevents both the store and the save.
TEST_F (SettingRowDefinitionTest, WritingAnEntryStoresAnIntAndSavesTheSettings)
{
    struct Case
    {
        const char* name;
        juce::var entry;
        const char* index;
        juce::String stored; ///< the entry afterwards, as JSON
        int saves;
    };
    const Case cases[] = {
        { "int entry", 5, "0", "7", 1 },
        { "double entry becomes an int", 3.5, "0", "7", 1 },
        { "object entry", objectEntry (1), "0", R"({"value": 7})", 1 },
        { "object without value", parse (R"({"cmd":"0x48"})"), "0", R"({"cmd": "0x48", "value": 7})", 1 },
        { "text entry is left, the settings still go out", "abc", "0", R"("abc")", 1 },
        { "index as text", 5, "\"0\"", "7", 1 },
        { "index past the table", 5, "1", "5", 0 },
        { "negative index", 5, "-1", "5", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The model is installed again for each case, so the saves counted below belong to that
        // case.
        auto& controller = useModel (modelJson ({}));
        controller.values = { c.entry };
        auto row = definitionRow (juce::String (R"({"title":"t","type":"csvcheckbox","index":)") + c.index + "}");
        row->writeCsvEntryValue (7);
        pump();
        EXPECT_EQ (juce::JSON::toString (controller.values[0], true), c.stored);
        // A 64-bit integer would also print as 7 in JSON, so the cases that end as a bare 7 have
        // their stored type checked too.
        EXPECT_TRUE (c.stored != "7" || controller.values[0].isInt());
        EXPECT_EQ (controller.count ("saveCsvValue"), c.saves);
        EXPECT_TRUE (sent.calls.empty());
    }

    auto& controller = useModel (modelJson ({}));
    controller.values = { 5 };
    auto unindexed = definitionRow (R"({"title":"t","type":"csvcheckbox"})");
    unindexed->writeCsvEntryValue (7);
    EXPECT_EQ ((int) controller.values[0], 5);
    EXPECT_TRUE (controller.calls.isEmpty());
}

// The table has two slots. withId stores 300 and sends it as parameter 17; withoutId stores 4 but
// has no parameter number to send under; outside points past the table, so nothing leaves even
// though it has a parameterId. That makes exactly one message.
TEST_F (SettingRowDefinitionTest, OnTheKem27AWriteSendsItsParameterAlone)
{
    auto& controller = connectAs ("Kem 27", "3E");
    controller.values = { 5, objectEntry (0) };
    auto withId = definitionRow (R"({"title":"t","type":"csvcheckbox","index":0,"parameterId":17})");
    auto withoutId = definitionRow (R"({"title":"t","type":"csvcheckbox","index":1})");
    auto outside = definitionRow (R"({"title":"t","type":"csvcheckbox","index":2,"parameterId":18})");

    withId->writeCsvEntryValue (300);
    withoutId->writeCsvEntryValue (4);
    outside->writeCsvEntryValue (4);
    pump();

    EXPECT_EQ ((int) controller.values[0], 300);
    EXPECT_EQ ((int) controller.values[1]["value"], 4);
    EXPECT_EQ (controller.count ("saveCsvValue"), 0);
    const std::vector<juce::Array<juce::uint8>> expected { bytesOf (kem27Write (17, 300)) };
    EXPECT_EQ (receivedBytes(), expected);
}

// Both tables have an entry at index 0, so a write to the wrong one would show. The page given to
// definitionRow decides the table for the write and for the read-back.
TEST_F (SettingRowDefinitionTest, APatchPageRowWritesThePatchTable)
{
    auto& controller = connectAs ("Kem 27", "3E");
    controller.values = { 1 };
    auto& patch = addPatchController();
    patch.parameters = { objectEntry (2) };
    auto row = definitionRow (R"({"title":"t","type":"csvcheckbox","index":0,"parameterId":40})", ROW_PAGE_PATCH);

    row->writeCsvEntryValue (9);
    pump();
    EXPECT_EQ ((int) controller.values[0], 1) << "the global setting at the same index is untouched";
    EXPECT_EQ ((int) patch.parameters[0]["value"], 9);
    EXPECT_EQ (row->readCsvEntryValue (row->definition), 9);
    const std::vector<juce::Array<juce::uint8>> expected { bytesOf (kem27Write (40, 9)) };
    EXPECT_EQ (receivedBytes(), expected);
}

TEST_F (SettingRowDefinitionTest, RowsListenToTheControllersOfTheirPage)
{
    auto& controller = useModel (modelJson ({}));
    controller.values = { 1 };
    auto globalRow = definitionRow (R"({"title":"t","type":"csvcheckbox","index":0})");
    // Built before the patch controller exists, this row cannot have registered with it, but it
    // does hear the global one.
    auto earlyPatchRow = definitionRow (R"({"title":"t","type":"csvcheckbox","index":0})", ROW_PAGE_PATCH);
    auto& patch = addPatchController();
    patch.parameters = { 1 };
    auto patchRow = definitionRow (R"({"title":"t","type":"csvcheckbox","index":0})", ROW_PAGE_PATCH);

    controller.sendSynchronousChangeMessage();
    EXPECT_TRUE (globalRow->toggleButton->getToggleState());
    EXPECT_TRUE (patchRow->toggleButton->getToggleState()) << "a patch row also hears the global controller";
    EXPECT_TRUE (earlyPatchRow->toggleButton->getToggleState()) << "it reads the patch table, which exists now";

    // Both tables now hold 0, but just the patch controller broadcasts. The global row keeping its
    // old state shows that it does not listen there.
    controller.values = { 0 };
    patch.parameters = { 0 };
    patch.sendSynchronousChangeMessage();
    EXPECT_TRUE (globalRow->toggleButton->getToggleState());
    EXPECT_FALSE (patchRow->toggleButton->getToggleState());

    // While exporting is set, the global controller's broadcast is ignored: patchRow stays off
    // although its table already holds 1.
    controller.exporting = true;
    patch.parameters = { 1 };
    controller.sendSynchronousChangeMessage();
    EXPECT_FALSE (patchRow->toggleButton->getToggleState()) << "no refresh while presets are exported";
    patch.sendSynchronousChangeMessage();
    EXPECT_TRUE (patchRow->toggleButton->getToggleState()) << "the patch controller's broadcasts still count";
    EXPECT_TRUE (controller.calls.isEmpty());
}
