/*
 * Builds preset transfer rows from JSON definitions and checks their layout and what their
 * controls start. useModel() installs a controller that records its calls, definitionRow() makes
 * the row, and click() presses a button and waits for its action. The scope list only stores a
 * number in the controller; the buttons are what start a transfer. Both kinds of row run through
 * the same button tests, with buttonsOf() hiding where each keeps its buttons.
 */
#include "settings/PresetTransferRows.h"

#include "settings/SettingRow.h"
#include "support/DefinitionRowFixture.h"

// The preset import and export rows: their controls, the transfer scope, and the buttons that
// start the controller's transfers unless the core refuses them in demo mode.
class PresetTransferRowsTest : public DefinitionRowFixture
{
protected:
    void click (juce::Button& button)
    {
        // triggerClick() only posts the click, so the message loop must run before its effect can
        // be checked.
        button.triggerClick();
        pump();
    }

    /** The Import and Export buttons of each kind of row. */
    struct Buttons
    {
        juce::Button* importButton;
        juce::Button* exportButton;
    };

    static Buttons buttonsOf (SettingRow& row)
    {
        // Type 50 rows are searched by component ID. The other kind holds its buttons in members,
        // with Export first and Import second, the reverse of the order in Buttons.
        if (row.controlType == 50)
            return { row.findChildAs<juce::Button> ("import"), row.findChildAs<juce::Button> ("export") };
        return { row.secondButton.get(), row.firstButton.get() };
    }

    static constexpr const char* patchRow = R"({"type":"csv_patch","title":"Presets"})";
    // The title is there to show that it has no effect: the row reads "Current Patch".
    static constexpr const char* yf35Row = R"({"type":"yf35patches","title":"Ignored"})";
};

TEST_F (PresetTransferRowsTest, ThePatchRowHasImportExportAndAScopeList)
{
    useModel (modelJson ({}));
    auto row = definitionRow (patchRow);
    EXPECT_EQ (row->getHeight(), 30);
    EXPECT_EQ (row->titleEditors[0]->getText(), "Presets");
    auto [importButton, exportButton] = buttonsOf (*row);
    ASSERT_NE (importButton, nullptr);
    ASSERT_NE (exportButton, nullptr);
    EXPECT_EQ (importButton->getButtonText(), "Import");
    EXPECT_EQ (exportButton->getButtonText(), "Export");
    EXPECT_EQ (row->ownedComponents.indexOf (importButton), 0);
    ASSERT_NE (row->comboBox, nullptr);
    EXPECT_EQ (row->comboBox->getNumItems(), 3);
    EXPECT_EQ (row->comboBox->getItemText (2), "All");
    // ComboBox keeps ID 0 for no selection, so IDs run one ahead of the index: index 2 has ID 3.
    EXPECT_EQ (row->comboBox->getItemId (2), 3);
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 0);
    EXPECT_LT (importButton->getX(), exportButton->getX());
    EXPECT_LT (exportButton->getX(), row->comboBox->getX());

    // The name is no substitute for a title; the row falls back to the fixed text "Title".
    auto untitled = definitionRow (R"({"type":"csv_patch","name":"n"})");
    EXPECT_EQ (untitled->titleEditors[0]->getText(), "Title");
}

TEST_F (PresetTransferRowsTest, TheYf35RowIsAlwaysTheCurrentPatch)
{
    useModel (modelJson ({}));
    auto row = definitionRow (yf35Row);
    EXPECT_EQ (row->controlType, 104);
    EXPECT_EQ (row->titleEditors[0]->getText(), "Current Patch");
    ASSERT_NE (row->firstButton, nullptr);
    EXPECT_EQ (row->firstButton->getButtonText(), "Export");
    EXPECT_EQ (row->secondButton->getButtonText(), "Import");
    EXPECT_EQ (row->firstButton->getWidth(), 95);
    EXPECT_EQ (row->getHeight(), 30);
}

TEST_F (PresetTransferRowsTest, TheScopeIsStoredAndSendsNothing)
{
    auto& controller = useModel (modelJson ({}, "KEM 350"), "KEM 350");
    auto row = definitionRow (patchRow);
    // The synchronous notification runs the handler before returning, so no pump is needed here.
    row->comboBox->setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (controller.presetTransferScope, 2);
    EXPECT_TRUE (controller.calls.isEmpty());
    EXPECT_TRUE (sent.calls.empty());

    click (*buttonsOf (*row).exportButton);
    EXPECT_EQ (controller.calls, juce::StringArray ({ "exportPreset" }));
    // Starting the export leaves the picked scope as it is, for the controller to use.
    EXPECT_EQ (controller.presetTransferScope, 2);
}

TEST_F (PresetTransferRowsTest, ButtonsStartTheTransfers)
{
    for (const char* json : { patchRow, yf35Row })
    {
        SCOPED_TRACE (json);
        // Set up anew for each row, since the recorded calls are compared as a whole list.
        auto& controller = useModel (modelJson ({}));
        auto row = definitionRow (json);
        auto buttons = buttonsOf (*row);
        click (*buttons.importButton);
        click (*buttons.exportButton);
        EXPECT_EQ (controller.calls, juce::StringArray ({ "importPreset", "exportPreset" }));
        EXPECT_TRUE (dialogs.requests.empty());
        EXPECT_TRUE (sent.calls.empty());

        // The row outlives its controller here, so its buttons have to look the controller up at
        // each click and accept that there is none.
        core->generalController.reset();
        click (*buttons.importButton);
        click (*buttons.exportButton);
        EXPECT_TRUE (dialogs.requests.empty()) << "without a controller a click does nothing";
    }
}

TEST_F (PresetTransferRowsTest, DemoModeOnlyShowsTheRefusal)
{
    for (const char* json : { patchRow, yf35Row })
    {
        SCOPED_TRACE (json);
        auto& controller = useModel (modelJson ({}));
        core->demoMode = true;
        // Emptied for each row so that the count of two below covers this row's clicks only.
        dialogs.requests.clear();
        auto row = definitionRow (json);
        auto buttons = buttonsOf (*row);
        click (*buttons.importButton);
        click (*buttons.exportButton);
        // The refusal comes before the controller is reached: no transfer call is recorded, and
        // each click leaves one box, in click order.
        EXPECT_TRUE (controller.calls.isEmpty());
        ASSERT_EQ (dialogs.requests.size(), 2u);
        EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
        EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Preset import "));
        EXPECT_TRUE (dialogs.requests[1].text.startsWith ("Preset export "));
    }
}
