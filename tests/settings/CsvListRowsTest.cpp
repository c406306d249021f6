/*
 * Builds list rows from JSON definitions, works their combo boxes and buttons as a user would, and
 * checks the value table, the recorded controller calls and the bytes sent. The plain list writes
 * its choice into the table, while the command list and the note row send a command byte with a
 * value instead. Read-back runs the other way: a test fills the table, calls updateData() and
 * looks at what the controls show. Button clicks and the octave's own correction arrive as queued
 * messages, so pump() has to run before their effect is checked.
 */
#include "settings/CsvListRows.h"

#include "settings/CsvRowFixture.h"
#include "widgets/MyLookAndFeel.h"

namespace
{
// The extra text lands just before the closing brace, so it has to be empty or begin with a comma,
// as in ,"index":0.
juce::String csvCombo (const juce::String& extra)
{
    return R"({"type":"csvCombo","title":"Mode","description":"How it runs")" + extra + "}";
}

// The command goes between quotes, so the row gets it as text such as "0x30" and has to parse it
// itself.
juce::String noteRow (const char* cmd)
{
    return juce::String (R"({"type":"common_csvcombo_ex","title":"Root","index":0,"cmd":")") + cmd + R"("})";
}

juce::ToggleButton& toggle (SettingRow& row, const char* id)
{
    auto* button = row.findChildAs<juce::ToggleButton> (id);
    EXPECT_NE (button, nullptr) << id;
    return *button;
}
} // namespace

class CsvListRowsTest : public CsvRowFixture
{
protected:
    using Sends = std::vector<Bytes>;

    /** The data bytes of every send so far (all of them 74/10), then forgets them. */
    Sends takeSends()
    {
        Sends data;
        for (auto& call : sent.calls)
        {
            // These checks are EXPECT and not ASSERT because a fatal assertion cannot be used in a
            // function that returns a value. A wrong packet is reported and its data is still
            // collected.
            EXPECT_EQ (call.packet, 0x74);
            EXPECT_EQ (call.subPacket, 0x10);
            EXPECT_TRUE (call.text.isEmpty());
            data.push_back (call.data);
        }
        sent.calls.clear();
        return data;
    }
};

TEST_F (CsvListRowsTest, CsvComboStoresTheChosenPositionAndShowsTheStoredOne)
{
    auto& controller = offlineModel();
    // The table may hold a bare number or an object with a "value" property. Both passes must give
    // the same result, and the entry must keep the form it had.
    for (const auto& stored : { juce::var (0), entry (0) })
    {
        // The 7 at position 0 belongs to another row; this row's index is 1.
        controller.values = { 7, stored };
        controller.calls.clear();
        auto row = definitionRow (csvCombo (R"(,"index":1,"enumeration":["Off","","On"])"));
        auto& list = *row->comboBox;
        EXPECT_EQ (row->rowHeight, 30);
        EXPECT_EQ (list.getComponentID(), "csv_combobox");
        ASSERT_EQ (list.getNumItems(), 2);
        EXPECT_EQ (list.getItemId (0), 1);
        EXPECT_EQ (list.getItemId (1), 3) << "an empty text keeps its number";
        EXPECT_EQ (row->titleEditors[0]->getTooltip(), "How it runs");

        // Item index 1 is "On", whose item ID is 3. The stored number is 1, the position among the
        // items shown, and not the ID or the place in the enumeration, which would give 2.
        list.setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (SettingRow::entryNumber (controller.values[1]), 1);
        EXPECT_EQ (controller.values[1].isObject(), stored.isObject());
        EXPECT_EQ (controller.count ("saveCsvValue"), 1);

        // The list is moved away silently, so that the text "On" afterwards can only come from the
        // table.
        list.setSelectedItemIndex (0, juce::dontSendNotification);
        row->updateData();
        EXPECT_EQ (list.getText(), "On");
        EXPECT_EQ (controller.count ("saveCsvValue"), 1) << "a read-back writes nothing";
        EXPECT_TRUE (sent.calls.empty());
    }
}

TEST_F (CsvListRowsTest, HelpTextsFollowTheChoiceWhileThereIsOne)
{
    auto& controller = offlineModel();
    controller.values = { 0 };
    // Five items but three help texts, so the last two choices have no text of their own.
    auto row = definitionRow (csvCombo (R"(,"index":0,"enumeration":["a","b","c","d","e"],"enumeration2":["ha","hb","hc"])"));
    auto* help = row->iconButton.get();
    ASSERT_NE (help, nullptr);
    EXPECT_EQ (help->getComponentID(), "csv_combobox_tooltip");
    EXPECT_EQ (help->getName(), "csv_combobox_tooltip");
    EXPECT_EQ (help->getTooltip(), "ha");
    EXPECT_EQ (help->getBounds().getWidth(), 20);
    EXPECT_EQ (help->getBounds().getHeight(), 20);
    EXPECT_EQ (help->getX(), row->comboBox->getRight() + 10);

    row->comboBox->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (help->getTooltip(), "hb");
    // An item without a help text leaves the previous one in place, so the tooltip does not become
    // empty.
    row->comboBox->setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (help->getTooltip(), "hb") << "no help text for the fourth item";
    // The table is changed behind the row's back, so the new tooltip shows that a read-back
    // updates the help text as well as the list.
    controller.values.set (0, 2);
    row->updateData();
    EXPECT_EQ (help->getTooltip(), "hc");

    // Without "enumeration2" the row makes no help button at all, so code that uses iconButton has
    // to allow for null.
    auto plain = definitionRow (csvCombo (R"(,"index":0,"enumeration":["a"])"));
    EXPECT_EQ (plain->iconButton, nullptr);
}

// The look paints a button background in its text-button colour: the mark must still show the
// row behind its orange stroke.
TEST_F (CsvListRowsTest, TheHelpMarkIsItsStrokeOnTheRowsBackground)
{
    offlineModel().values = { 0 };
    auto row = definitionRow (csvCombo (R"(,"index":0,"enumeration":["a"],"enumeration2":["ha"])"));
    ASSERT_NE (row->iconButton, nullptr);
    MyLookAndFeel look;
    row->setLookAndFeel (&look);
    const auto image = row->createComponentSnapshot (row->getLocalBounds(), false);
    // The look is declared after the row and is therefore destroyed before it. The row has to let
    // go of it first, or it would keep pointing at a dead object.
    row->setLookAndFeel (nullptr);

    // The button's bounds are in its parent's coordinates, and the snapshot covers the row from
    // its own origin, so they can index the image directly.
    const auto mark = row->iconButton->getBounds();
    int background = 0, stroke = 0;
    for (int y = mark.getY(); y < mark.getBottom(); ++y)
        for (int x = mark.getX(); x < mark.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            background += pixel == row->backgroundColour;
            stroke += pixel.getRed() > pixel.getBlue() + 0x30 && pixel.getRed() > pixel.getGreen(); // orange, blended at its edges
        }
    // With a mark of 20 by 20 pixels the limit is 400 * 3 / 4 = 300, so at least 301 pixels must
    // have exactly the row's colour.
    EXPECT_GT (background, mark.getWidth() * mark.getHeight() * 3 / 4) << "the mark's area is filled";
    EXPECT_GT (stroke, 3) << "no orange stroke";
}

TEST_F (CsvListRowsTest, AtrophyProfilesReplaceTheItemsOnceTheControllerHasNames)
{
    struct Case
    {
        const char* extra;
        juce::StringArray names;
        juce::StringArray shown;
    };
    const juce::StringArray ten { "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10" };
    // "max" is the last position, so 3 gives four names, and without it eight are shown. The first
    // empty name ends the list, which is why P4 is missing in the second case. A negative "max"
    // leaves no items. With no names from the controller the items of the enumeration stay.
    const Case cases[] = {
        { R"(,"max":3)", ten, { "P1", "P2", "P3", "P4" } },
        { R"(,"max":3)", { "P1", "P2", "", "P4" }, { "P1", "P2" } },
        { "", ten, { "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8" } },
        { R"(,"max":-2)", ten, {} },
        { R"(,"max":3)", {}, { "Default" } },
    };
    auto& controller = offlineModel();
    controller.values = { 1 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.extra);
        controller.atrophyNames = c.names;
        auto row = definitionRow (csvCombo (R"(,"index":0,"cName":"atrophyProfile","enumeration":["Default"])" + juce::String (c.extra)));
        row->updateData();
        juce::StringArray shown;
        for (int i = 0; i < row->comboBox->getNumItems(); ++i)
            shown.add (row->comboBox->getItemText (i));
        EXPECT_EQ (shown, c.shown);
    }
    // Replacing the items must not look like a user's choice, which would write a position back to
    // the controller.
    EXPECT_TRUE (controller.calls.isEmpty());
}

TEST_F (CsvListRowsTest, AnIndexOutsideTheTableStoresSendsAndShowsNothing)
{
    auto& controller = offlineModel();
    // The table has two entries, so 5 lies past its end and -1 before it. A definition with no
    // index is treated the same way and does not fall back to entry 0.
    for (const char* index : { R"(,"index":5)", R"(,"index":-1)", "" })
    {
        SCOPED_TRACE (index);
        // Both entries hold 2 while the user picks position 1. A stray write would change a 2 to
        // 1, and a stray read would move the list to "c".
        controller.values = { 2, 2 };
        controller.calls.clear();
        auto row = definitionRow (csvCombo (R"(,"enumeration":["a","b","c"])" + juce::String (index)));
        row->comboBox->setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (controller.values, (juce::Array<juce::var> { 2, 2 }));
        EXPECT_TRUE (controller.calls.isEmpty());
        row->updateData();
        EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 1);
    }
}

TEST_F (CsvListRowsTest, OnTheKem27AChoiceIsOneParameterWrite)
{
    connectModel ("Kem 27", "3E");
    // On this model the entries are objects, and the choice goes into their "value" property.
    general->values = { entry (0), entry (0) };
    auto withId = definitionRow (csvCombo (R"(,"index":0,"parameterId":17,"enumeration":["a","b","c"])"));
    auto withoutId = definitionRow (csvCombo (R"(,"index":1,"enumeration":["a","b","c"])"));

    withId->comboBox->setSelectedItemIndex (2, juce::sendNotificationSync);
    withoutId->comboBox->setSelectedItemIndex (1, juce::sendNotificationSync);
    pump();
    // Both rows were changed, but only the one with a parameterId gives a message: parameter 17,
    // value 2.
    EXPECT_EQ (kem27Writes(), (std::vector<std::pair<int, int>> { { 17, 2 } }));
    EXPECT_EQ ((int) general->values[0]["value"], 2);
    EXPECT_EQ ((int) general->values[1]["value"], 1) << "stored but not sent";
    // The parameter write takes the place of the save call that the offline model gets for the
    // same kind of row.
    EXPECT_EQ (general->count ("saveCsvValue"), 0);
}

TEST_F (CsvListRowsTest, CommandListSendsCommandAndPosition)
{
    struct Case
    {
        const char* cmd;
        Sends expected;
    };
    // The command is read as hexadecimal with or without the 0x prefix, and its low byte is used.
    // A MIDI data byte goes up to 7F, so FF stops the whole send, as does a missing command.
    const Case cases[] = {
        { R"(,"cmd":"2F")", { { 0x2F, 0x05 } } },
        { R"(,"cmd":"0x48")", { { 0x48, 0x05 } } },
        { R"(,"cmd":"0x1FF")", {} }, // the low byte FF is no data byte
        { "", {} },
    };
    auto& controller = offlineModel();
    controller.values = { entry (3), 4 };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cmd);
        auto row = definitionRow (juce::String (R"({"type":"common_csvcombo","title":"Wave","index":0,"enumeration":["0","1","2","3","4","5","6"])") + c.cmd + "}");
        EXPECT_EQ (row->comboBox->getComponentID(), "common_csvcombo");
        row->comboBox->setSelectedItemIndex (5, juce::sendNotificationSync);
        EXPECT_EQ (takeSends(), c.expected);
        // The choice of 5 was sent but not stored. The table still holds 3, so the read-back takes
        // the list back to 3 without sending.
        row->updateData();
        EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 3);
        EXPECT_TRUE (sent.calls.empty());
    }
    // Entry 1 is the bare number 4. The list has an item at position 4 but stays at 0, so the
    // number was ignored and not merely out of range.
    auto numberEntry = definitionRow (R"({"type":"common_csvcombo","title":"Wave","index":1,"enumeration":["0","1","2","3","4","5"]})");
    numberEntry->updateData();
    EXPECT_EQ (numberEntry->comboBox->getSelectedItemIndex(), 0) << "only an object entry is shown";
    EXPECT_TRUE (controller.values[1].isInt());
}

TEST_F (CsvListRowsTest, NoteRowMovesTheOctaveIntoRangeAndSendsAgainForTheMove)
{
    struct Case
    {
        const char* cmd;
        int startNote, startOctave; // shown before the user's choice
        bool choosesOctave;         // else the note
        int chosen;
        Sends immediate;            // sent by the user's choice
        Sends afterMove;            // sent by the octave's own change
        const char* shownOctave;
    };
    // The note number is 12 * (octave + 1) + note. For 0x30, note 3 in octave 7 would be 99, so
    // the octave drops to 6 and 87 is sent; 96 still passes. For 0x48, 12 is too low and becomes
    // 24 in octave 1, while 13 passes. The corrected number already goes out with the user's
    // choice, and the octave list's own change then sends it a second time.
    const Case cases[] = {
        { "0x30", 3, 0, true, 7, { { 0x30, 87 } }, { { 0x30, 87 } }, "6" },
        { "0x30", 0, 7, false, 3, { { 0x30, 87 } }, { { 0x30, 87 } }, "6" },
        { "0x30", 0, 0, true, 7, { { 0x30, 96 } }, {}, "7" },
        { "0x48", 0, 2, true, 0, { { 0x48, 24 } }, { { 0x48, 24 } }, "1" },
        { "0x48", 1, 2, true, 0, { { 0x48, 13 } }, {}, "0" },
        { "0x30", 0, 2, true, 0, { { 0x30, 12 } }, {}, "0" },
    };
    offlineModel().values = { entry (1) };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.cmd) + " chosen " + juce::String (c.chosen));
        auto row = definitionRow (noteRow (c.cmd));
        // The starting lists are set without notification, so that the first recorded send belongs
        // to the user's choice.
        row->comboBox->setSelectedItemIndex (c.startNote, juce::dontSendNotification);
        row->secondComboBox->setSelectedItemIndex (c.startOctave, juce::dontSendNotification);

        auto& list = c.choosesOctave ? *row->secondComboBox : *row->comboBox;
        list.setSelectedItemIndex (c.chosen, juce::sendNotificationSync);
        // This check has to come before pump(), which delivers the octave's queued change. Taken
        // afterwards, the two sends could not be told apart.
        EXPECT_EQ (takeSends(), c.immediate);
        pump();
        EXPECT_EQ (takeSends(), c.afterMove);
        EXPECT_EQ (row->secondComboBox->getText(), c.shownOctave);
    }
}

TEST_F (CsvListRowsTest, NoteRowEnableAndDisable)
{
    auto& controller = offlineModel();
    controller.values = { entry (0) };
    auto row = definitionRow (noteRow ("0x30"));
    EXPECT_EQ (row->rowHeight, 60);
    EXPECT_EQ (row->comboBox->getComponentID(), "common_csvcombo_ex");
    EXPECT_EQ (row->secondComboBox->getComponentID(), "common_csvcombo_ex2");
    EXPECT_EQ (row->titleEditors[0]->getText(), "Root Enable");
    auto& enable = toggle (*row, "enable");
    auto& disable = toggle (*row, "disable");
    EXPECT_FALSE (enable.getToggleState());
    EXPECT_FALSE (disable.getToggleState());

    row->comboBox->setSelectedItemIndex (2, juce::dontSendNotification);
    // Disabling sends note value 0 with the row's command and greys out both lists.
    disable.triggerClick();
    pump();
    EXPECT_EQ (takeSends(), (Sends { { 0x30, 0 } }));
    EXPECT_FALSE (row->comboBox->isEnabled());
    EXPECT_FALSE (row->secondComboBox->isEnabled());

    // The lists kept note 2 in octave 0 while disabled, so enabling sends 12 * (0 + 1) + 2 = 14.
    enable.triggerClick();
    pump();
    EXPECT_EQ (takeSends(), (Sends { { 0x30, 14 } })) << "D0 again, once";
    EXPECT_TRUE (row->comboBox->isEnabled());
    EXPECT_FALSE (disable.getToggleState());

    // Without a command the two buttons differ: disabling sends nothing, while enabling sends
    // command byte 0 with 12, the note C0 of untouched lists.
    auto noCommand = definitionRow (R"({"type":"common_csvcombo_ex","title":"Root","index":0})");
    toggle (*noCommand, "disable").triggerClick();
    pump();
    EXPECT_TRUE (sent.calls.empty());
    toggle (*noCommand, "enable").triggerClick();
    pump();
    EXPECT_EQ (takeSends(), (Sends { { 0x00, 12 } }));
    EXPECT_TRUE (controller.calls.isEmpty());
}

TEST_F (CsvListRowsTest, NoteRowShowsTheStoredStateAndNote)
{
    struct Case
    {
        juce::var stored;
        bool enabled;
        const char* note;
        const char* octave;
    };
    // 107 is 12 * 8 + 11, so B7. A stored 0 means disabled and leaves the lists as they are. A
    // bare number sets neither button and leaves the lists usable.
    const Case cases[] = {
        { entry (0), false, "F", "0" },
        { entry (50), true, "D", "3" },   // 50 = D3
        { entry (107), true, "B", "7" },
        { entry (5), true, "F", "0" },    // below C0: the lists stay
        { juce::var (50), false, "F", "0" }, // a number entry is not read
    };
    auto& controller = offlineModel();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::JSON::toString (c.stored));
        controller.values = { c.stored };
        auto row = definitionRow (noteRow ("0x30"));
        // F is set beforehand and differs from the list's start, so a result of "F" shows that the
        // read-back did not touch the note.
        row->comboBox->setSelectedItemIndex (5, juce::dontSendNotification);
        row->updateData();
        pump();
        const bool numberEntry = ! c.stored.isObject();
        EXPECT_EQ (toggle (*row, "enable").getToggleState(), c.enabled && ! numberEntry);
        EXPECT_EQ (toggle (*row, "disable").getToggleState(), ! c.enabled && ! numberEntry);
        EXPECT_EQ (row->comboBox->getText(), c.note);
        EXPECT_EQ (row->secondComboBox->getText(), c.octave);
        EXPECT_EQ (row->comboBox->isEnabled(), c.enabled || numberEntry);
        EXPECT_TRUE (sent.calls.empty()) << "a read-back sends nothing";
    }

    // Enabling after a read-back sends the stored note, not what the lists showed before.
    controller.values = { entry (50) };
    auto row = definitionRow (noteRow ("0x30"));
    row->updateData();
    // Both clicks are queued and one pump() delivers them in order, giving 0 and then 50.
    // Untouched lists would have given 12.
    toggle (*row, "disable").triggerClick();
    toggle (*row, "enable").triggerClick();
    pump();
    EXPECT_EQ (takeSends(), (Sends { { 0x30, 0 }, { 0x30, 50 } }));
}

TEST_F (CsvListRowsTest, CommandReachesTheInstrument)
{
    auto& synth = connectModel ("VESKAR", "42");
    general->values = { entry (0) };
    auto row = definitionRow (R"({"type":"common_csvcombo","title":"Wave","index":0,"cmd":"0x2F","enumeration":["a","b","c"]})");
    // The row gets the controller's real send function here, so the choice travels on to the
    // connected instrument.
    row->sendValue = GeneralController::setOneParameter;
    row->comboBox->setSelectedItemIndex (2, juce::sendNotificationSync);
    pump();
    ASSERT_EQ (synth.received.size(), 1u);
    // The 42 is the model byte given to connectModel(). Then 74 10 is the packet and sub-packet,
    // 2F the command and 02 the chosen position, closed by F7.
    const Bytes expected { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x42, 0x00, 0x74, 0x10, 0x2F, 0x02, 0xF7 };
    EXPECT_EQ (Bytes (synth.received[0].getRawData(), synth.received[0].getRawDataSize()), expected);

    row->updateData();
    pump();
    EXPECT_EQ (synth.received.size(), 1u) << "a read-back sends nothing";
}
