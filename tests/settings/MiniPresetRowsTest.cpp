/*
 * Checks the rows for exporting, importing, uploading and restoring presets, which hand their work
 * to the general controller instead of sending messages themselves. The controller here records
 * its calls as text, and dialogs collects the questions and refusals until a test answers them.
 * The tests cover which operation a button starts, what demo mode refuses, how an answer is
 * handled when the row or the controller has gone in the meantime, and how the lists set the
 * export and import slots.
 */
#include "settings/MiniPresetRows.h"

#include "widgets/SegmentedControl.h"
#include "support/SettingRowFixture.h"

class MiniPresetRowsTest : public SettingRowFixture
{
protected:
    // Returns the recording controller, whose calls and slot indexes the tests read. "Two" and
    // "None" give short pattern counts, "Mini" gives none, and "Unnamed" leaves out the file name,
    // so the edge cases have rows of their own.
    RecordingGeneralController& usePresetRows()
    {
        return useModel (modelJson ({ R"({"type":"minipreset","name":"Mini"})",
                                      R"({"type":"minipreset","name":"Two","pattern_count":2})",
                                      R"({"type":"minipreset","name":"None","pattern_count":0})",
                                      R"({"type":"pelk_preset","name":"Pelk"})",
                                      R"({"type":"preset_upload","name":"Upload","subtype":0})",
                                      R"({"type":"preset_upload","name":"Restore","subtype":1})",
                                      R"({"type":"defaultpreset","name":"Factory","filename":"miniPresetBank36_syx"})",
                                      R"({"type":"defaultpreset","name":"Unnamed"})" }));
    }

    void click (const SettingRow& row, const juce::String& identifier)
    {
        auto* button = row.findChildAs<juce::Button> (identifier);
        ASSERT_NE (button, nullptr) << identifier;
        button->triggerClick();
        pump();
    }

    const juce::String restoreQuestion { "Are you sure you need to reset factory preset?\n Please cycle power after factory reset!" };
};

TEST_F (MiniPresetRowsTest, EachButtonCallsItsOneOperation)
{
    auto& controller = usePresetRows();
    const struct
    {
        const char* setting;
        const char* button;
        // A call is recorded with its arguments, so the expected text also fixes the flag that is
        // passed.
        const char* call;
    } cases[] = {
        { "Mini", "bt_export", "requestMiniPreset(true)" },
        { "Mini", "bt_import", "importMiniPreset" },
        { "Pelk", "bt_export", "requestPelkMiniPreset(true)" },
        { "Pelk", "bt_import", "importPelkMiniPreset" },
        { "Upload", "upload", "uploadPresetToMindlo" },
        { "Restore", "upload", "uploadPresetToMindlo" },
    };
    for (const auto& c : cases)
    {
        auto row = registryRow (c.setting);
        // Clearing follows the building of the row, so just the click is measured. Comparing the
        // whole list below also fails on an additional call.
        controller.calls.clear();
        click (*row, c.button);
        EXPECT_EQ (controller.calls, juce::StringArray (c.call)) << c.setting << " " << c.button;
    }
    EXPECT_TRUE (sent.calls.empty());
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (MiniPresetRowsTest, InDemoModeTheGatedButtonsAreRefusedByTheirFeatureName)
{
    auto& controller = usePresetRows();
    core->demoMode = true;
    const struct
    {
        const char* setting;
        const char* button;
        // The feature name opens the refusal text, which ties the refusal to the button that was
        // pressed. "Restore" appears twice because its two buttons belong to different features.
        const char* feature;
    } cases[] = {
        { "Mini", "bt_export", "Preset import/export" }, { "Mini", "bt_import", "Preset import/export" },
        { "Pelk", "bt_export", "Preset import/export" }, { "Upload", "upload", "Preset upload" },
        { "Restore", "upload", "Preset upload" },         { "Restore", "restore", "Factory reset" },
    };
    for (const auto& c : cases)
    {
        auto row = registryRow (c.setting);
        dialogs.requests.clear();
        click (*row, c.button);
        // Exactly one box means the refusal replaced the restore question instead of following it.
        ASSERT_EQ (dialogs.requests.size(), 1u) << c.setting << " " << c.button;
        EXPECT_EQ (dialogs.requests[0].title, "Not available in demo") << "no question is asked";
        EXPECT_TRUE (dialogs.requests[0].text.startsWith (c.feature)) << dialogs.requests[0].text;
    }
    EXPECT_TRUE (controller.calls.isEmpty());
    EXPECT_FALSE (controller.factoryResetConfirmed);
}

TEST_F (MiniPresetRowsTest, TheRestoreQuestionRestoresOnlyOnYes)
{
    auto& controller = usePresetRows();
    auto row = registryRow ("Restore");
    click (*row, "restore");
    ASSERT_EQ (dialogs.requests.size(), 1u);
    // This reference is read completely before the answer below, because answering takes the
    // request out of the list.
    const auto& question = dialogs.requests[0];
    EXPECT_EQ (question.icon, MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (question.title, "Tips");
    EXPECT_EQ (question.text, restoreQuestion);
    EXPECT_EQ (question.buttons, (juce::StringArray { "Yes", "No" }));
    EXPECT_TRUE (controller.calls.isEmpty()) << "nothing happens before the answer";

    // The answer is the position of the button: 0 is "Yes" and 1 is "No".
    dialogs.answer (1);
    EXPECT_TRUE (controller.calls.isEmpty());
    EXPECT_FALSE (controller.factoryResetConfirmed);

    click (*row, "restore");
    dialogs.answer (0);
    // "Yes" has two effects, the confirmation flag and the call; after "No" both are absent.
    EXPECT_TRUE (controller.factoryResetConfirmed);
    EXPECT_EQ (controller.calls, juce::StringArray ("restoreFactorySettings"));
}

TEST_F (MiniPresetRowsTest, AnAnswerFindsTheControllerOfItsOwnMoment)
{
    auto& controller = usePresetRows();
    auto row = registryRow ("Restore");

    click (*row, "restore");
    // The row is destroyed while its question is open, so the answer must reach the controller
    // without going through the row.
    row.reset();
    dialogs.answer (0);
    EXPECT_EQ (controller.calls, juce::StringArray ("restoreFactorySettings")) << "the row may be gone";

    row = registryRow ("Restore");
    click (*row, "restore");
    // Raising the generation stands for a new connection made while the question is open. The
    // answer belongs to the old generation and is dropped, so the number of calls stays at 1.
    ++core->connectionGeneration;
    dialogs.answer (0);
    EXPECT_EQ (controller.calls.size(), 1) << "an answer for another connection does nothing";

    click (*row, "restore");
    row.reset();
    // This destroys the controller, so the fixture's pointer is cleared as well. The local
    // reference dangles from here on, which is why the last check looks at the dialogs alone.
    core->generalController.reset();
    general = nullptr;
    dialogs.answer (0); // the controller went with the disconnection: nothing to run, nothing to crash
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (MiniPresetRowsTest, FactoryResetAsksFirstAndLoadsTheNamedFactoryPreset)
{
    auto& controller = usePresetRows();
    const struct
    {
        const char* setting;
        bool demo;
        const char* call;
    } cases[] = {
        { "Factory", false, "factoryMiniPreset(miniPresetBank36_syx)" },
        { "Unnamed", false, "factoryMiniPreset()" },
        { "Factory", true, "factoryMiniPreset(miniPresetBank36_syx)" },
    };
    for (const auto& c : cases)
    {
        core->demoMode = c.demo;
        auto row = registryRow (c.setting);
        EXPECT_EQ (row->rowHeight, 35);
        ASSERT_NE (row->firstButton, nullptr);
        EXPECT_EQ (row->firstButton->getButtonText(), "Factory reset");
        controller.calls.clear();
        click (*row, "bt_factory");
        // The count is one in each pass without clearing the list, because both questions of the
        // previous pass were answered and so removed.
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Tips") << "no demo refusal: the controller decides";
        EXPECT_EQ (dialogs.requests[0].buttons, (juce::StringArray { "Yes", "No" }));
        EXPECT_TRUE (controller.calls.isEmpty()) << "one click no longer overwrites the presets";
        dialogs.answer (1);
        EXPECT_TRUE (controller.calls.isEmpty());
        click (*row, "bt_factory");
        dialogs.answer (0);
        EXPECT_EQ (controller.calls, juce::StringArray (c.call));
        // Unlike the restore question, this one leaves the confirmation flag alone even after
        // "Yes".
        EXPECT_FALSE (controller.factoryResetConfirmed);
    }
}

TEST_F (MiniPresetRowsTest, TheListsChooseTheSlotsAndSendNothing)
{
    auto& controller = usePresetRows();
    // The 7 is put there before the row is built, so the check can tell whether construction
    // overwrites it. The row offers 16 entries all the same: without a "pattern_count" the list
    // does not follow the controller's count.
    controller.miniPresetCount = 7;
    auto row = registryRow ("Mini");
    EXPECT_EQ (controller.miniPresetCount, 7) << "no \"pattern_count\": the count stays";
    EXPECT_EQ (row->options.size(), 16);
    EXPECT_EQ (row->options[15], "All");
    EXPECT_EQ (row->comboBox->getComponentID(), "export");
    EXPECT_EQ (row->secondComboBox->getComponentID(), "import");
    EXPECT_TRUE (row->comboBox->isVisible()) << "16 items stay a list";

    row->comboBox->setSelectedItemIndex (15, juce::sendNotificationSync);
    row->secondComboBox->setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (controller.exportIndex, 15);
    EXPECT_EQ (controller.importIndex, 3);

    // Here "pattern_count" is given, so building the row writes 2 into the controller, and the
    // list gets two numbers plus "All".
    auto two = registryRow ("Two");
    EXPECT_EQ (controller.miniPresetCount, 2);
    EXPECT_EQ (two->options, (juce::StringArray { "1", "2", "All" }));
    EXPECT_FALSE (two->comboBox->isVisible());
    // A short list is hidden and a segmented control takes its place. The first one among the
    // owned components is the export side, as the check of exportIndex below confirms.
    SegmentedControl* segments = nullptr;
    for (auto* c : two->ownedComponents)
        if (auto* s = dynamic_cast<SegmentedControl*> (c); s != nullptr && segments == nullptr)
            segments = s;
    ASSERT_NE (segments, nullptr);
    EXPECT_EQ (segments->getWidth(), 300);
    // Calls the selection callback directly with position 2, the third segment. With a count of 2
    // that is "All", since the numbered slots take 0 and 1.
    segments->onSelect (2);
    pump();
    EXPECT_EQ (controller.exportIndex, controller.miniPresetCount) << "\"All\" sits at the count";

    // A count of 0 is accepted as given: no numbered slots remain, and "All" moves to position 0,
    // which again equals the count.
    auto none = registryRow ("None");
    EXPECT_EQ (none->options, juce::StringArray ("All"));
    EXPECT_EQ (controller.miniPresetCount, 0);

    EXPECT_TRUE (sent.calls.empty());
    EXPECT_TRUE (controller.calls.isEmpty());
}

TEST_F (MiniPresetRowsTest, RowsCarryTheirButtonsAndHeights)
{
    usePresetRows();
    const struct
    {
        const char* setting;
        int type, rowHeight, width;
        juce::StringArray buttons;
        juce::StringArray texts;
        int buttonWidth;
    } cases[] = {
        { "Mini", 86, 70, 800, { "bt_export", "bt_import" }, { "Export", "Import" }, 100 },
        { "Pelk", 87, 70, 800, { "bt_export", "bt_import" }, { "Receive/Export", "Send/Import" }, 120 },
        { "Upload", 98, 160, 800, { "upload" }, { "Upload" }, 100 },
        { "Restore", 99, 160, 800, { "upload", "restore" }, { "Upload", "Restore Factory Preset" }, 0 },
        { "Factory", 103, 35, 800, { "bt_factory" }, { "Factory reset" }, 100 },
    };
    for (const auto& c : cases)
    {
        auto row = registryRow (c.setting);
        EXPECT_EQ (row->controlType, c.type);
        EXPECT_EQ (row->rowHeight, c.rowHeight);
        EXPECT_EQ (row->getWidth(), c.width);
        for (int i = 0; i < c.buttons.size(); ++i)
        {
            auto* button = row->findChildAs<juce::TextButton> (c.buttons[i]);
            ASSERT_NE (button, nullptr) << c.setting << " " << c.buttons[i];
            EXPECT_EQ (button->getButtonText(), c.texts[i]);
            if (c.buttonWidth > 0)
            {
                EXPECT_EQ (button->getWidth(), c.buttonWidth) << c.setting;
            }
        }
    }

    auto upload = registryRow ("Restore");
    EXPECT_TRUE (upload->receiveCardIcon->getImage().isValid());
    EXPECT_EQ (upload->receiveCardIcon->getBounds(), juce::Rectangle<int> (250, 4, 100, 100));
    EXPECT_EQ (upload->findChild ("restore")->getWidth(), 200);
    // The sum is 108. The icon starts at 4 and is 100 high, so it ends at 104 and the button
    // begins 4 pixels below it.
    EXPECT_EQ (upload->findChild ("upload")->getY(), 2 + 100 + 2 + 2 + 2);
}
