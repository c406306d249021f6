/*
 * Types into the editors of text rows, commits with Return or a loss of focus, and checks what
 * lands in the value tables and at the simulated instrument. Two characters share one entry, the
 * first in the low 7 bits and the second in the next 7, and a sixteen-character row spreads over
 * eight entries in a row. Typing just cleans and shortens the text; the commit does the writing,
 * and updateData reads the stored text back. The KEM 350 preset name takes another path: it is
 * written into the received preset block, which is then sent back whole.
 */
#include "settings/CsvTextRows.h"

#include "devices/ToolPacking.h"
#include "settings/CsvRowFixture.h"
#include "support/OnDisplay.h"

namespace
{
juce::String twoChar (const juce::String& extra)
{
    // The extra text must be empty or start with a comma. Left empty, it gives a definition
    // without an index.
    return R"({"type":"csvtwochar","title":"Initials","description":"Two letters")" + extra + "}";
}

juce::String sixteenChar (int index)
{
    return R"({"type":"csv16char","title":"Moniker","index":)" + juce::String (index) + "}";
}

/** A name (or "") padded to 16 bytes with 0x80, as the preset block holds it. */
juce::Array<juce::uint8> nameBytes (const char* name)
{
    juce::Array<juce::uint8> bytes;
    // "Init" gives its four letters and twelve filler bytes. A name of 16 characters leaves no
    // filler, and a longer one is cut.
    for (int j = 0; j < 16; ++j)
        bytes.add (j < (int) std::strlen (name) ? (juce::uint8) name[j] : (juce::uint8) 0x80);
    return bytes;
}
} // namespace

class CsvTextRowsTest : public CsvRowFixture
{
protected:
    /** What the user does: the text arrives in the editor, then Return. */
    void typeAndReturn (SettingRow& row, const juce::String& text)
    {
        // The editor reports a text change through a posted message. The first pump lets the row
        // filter the text before Return commits it, and the second delivers Return itself, which
        // is posted as well.
        row.textEditor->setText (text, juce::sendNotification);
        pump();
        row.textEditor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        pump();
    }

    /** The framework's focus loss of the row's editor. */
    void loseFocus (SettingRow& row)
    {
        // Called directly, so the tests that use it need neither a window nor real keyboard focus.
        // The row hears of it once the posted message is delivered.
        row.textEditor->focusLost (juce::Component::focusChangedDirectly);
        pump();
    }
};

TEST_F (CsvTextRowsTest, TwoCharactersArePackedIntoOneEntry)
{
    struct Case
    {
        juce::String typed;
        int stored;
        const char* shown;
    };
    // "AB" is 65 + 66 * 128 = 8513. A missing second character is stored as a space: "A" gives 65
    // + 32 * 128 = 4161, and an empty text gives two spaces. The accented letter is dropped before
    // packing, so Z moves to first place. Trailing spaces are not shown again.
    const Case cases[] = {
        { "AB", 8513, "AB" },
        { "A", 4161, "A" },
        { "ABC", 8513, "AB" },
        { juce::String::fromUTF8 ("\xc3\xa9Z"), 90 + 32 * 128, "Z" },
        { "", 32 + 32 * 128, "" },
    };
    auto& controller = offlineModel();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // The same text goes into a plain number, an object and a text entry. The object keeps its
        // form and takes the new value, while the text is replaced by the number.
        for (const auto& stored : { juce::var (0), entry (0), juce::var ("text") })
        {
            controller.values = { 0, stored };
            controller.calls.clear();
            auto row = definitionRow (twoChar (R"(,"index":1)"));
            typeAndReturn (*row, c.typed);
            EXPECT_EQ (SettingRow::entryNumber (controller.values[1]), c.stored);
            EXPECT_EQ (controller.values[1].isObject(), stored.isObject());
            EXPECT_EQ (controller.count ("saveCsvValue"), 1);

            // Puts a different text in the editor behind the row's back, so the expected text can
            // only come from the stored entry.
            row->textEditor->setText ("zz", juce::dontSendNotification);
            row->updateData();
            EXPECT_EQ (row->textEditor->getText(), c.shown);
            EXPECT_EQ (controller.count ("saveCsvValue"), 1) << "a read-back writes nothing";
        }
    }
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (CsvTextRowsTest, TwoCharRowBuildsShowsTheStoredTextAndKeepsAscii)
{
    auto& controller = offlineModel();
    controller.values = { 0 };
    auto row = definitionRow (twoChar (R"(,"index":0)"));
    EXPECT_EQ (row->textEditor->getText(), "") << "a stored 0 shows nothing";
    EXPECT_EQ (row->textEditor->getWidth(), 72);
    EXPECT_EQ (row->rowHeight, 30);
    EXPECT_EQ (definitionRow (sixteenChar (0))->textEditor->getWidth(), 200);
    EXPECT_EQ (row->titleEditors[0]->getTooltip(), "Two letters");
    EXPECT_FALSE (row->textEditor->isMultiLine());

    controller.values = { 8513 };
    auto shown = definitionRow (twoChar (R"(,"index":0)"));
    EXPECT_EQ (shown->textEditor->getText(), "AB") << "shown from the start";

    // The accent goes first and the cut to two characters follows: "xy" remains, where cutting
    // first would leave just "x".
    shown->textEditor->setText (juce::String::fromUTF8 ("\xc3\xa9xyz"), juce::sendNotification);
    pump();
    EXPECT_EQ (shown->textEditor->getText(), "xy");
    EXPECT_TRUE (controller.calls.isEmpty()) << "typing commits nothing";
}

TEST_F (CsvTextRowsTest, ABadIndexCommitsAndShowsNothing)
{
    auto& controller = offlineModel();
    // With two entries in the table, 3 lies past the end and -1 before the start, and the last
    // definition has no index at all.
    for (const char* index : { R"(,"index":3)", R"(,"index":-1)", "" })
    {
        SCOPED_TRACE (index);
        controller.values = { 8513, 8513 };
        controller.calls.clear();
        auto row = definitionRow (twoChar (index));
        // Four characters can stand in a two-character row here because no notification is sent,
        // so the shortening doesn't run. The read-back must then leave the text alone instead of
        // clearing it.
        row->textEditor->setText ("kept", juce::dontSendNotification);
        row->updateData();
        EXPECT_EQ (row->textEditor->getText(), "kept");
        typeAndReturn (*row, "CD");
        loseFocus (*row);
        EXPECT_EQ (controller.values, (juce::Array<juce::var> { 8513, 8513 }));
        EXPECT_TRUE (controller.calls.isEmpty());
    }
}

TEST_F (CsvTextRowsTest, SixteenCharactersFillEightEntries)
{
    auto& controller = offlineModel();
    controller.values.clear();
    // Number and object entries alternate to show that one text can be written across both forms.
    // The row starts at index 2 and takes entries 2 to 9, the last eight of the ten.
    for (int i = 0; i < 10; ++i)
        controller.values.add (i % 2 == 0 ? juce::var (0) : entry (0));
    auto row = definitionRow (sixteenChar (2));
    typeAndReturn (*row, "Hello World");

    // The 11 characters are filled up with spaces to 16, so entries 8 and 9 of the table get two
    // spaces each and no remains of an older text.
    const juce::String padded ("Hello World     ");
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (SettingRow::entryNumber (controller.values[2 + k]), CsvTextRows::packTwoChars (padded[2 * k], padded[2 * k + 1])) << k;
    // The entry just before the block must keep its 0.
    EXPECT_EQ (SettingRow::entryNumber (controller.values[1]), 0);
    EXPECT_EQ (controller.calls, juce::StringArray { "saveCsvValue" }) << "one block write for the eight entries";

    row->textEditor->clear();
    row->updateData();
    EXPECT_EQ (row->textEditor->getText(), "Hello World");
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (CsvTextRowsTest, SixteenCharactersNeedEightEntries)
{
    auto& controller = offlineModel();
    // From index 1 there are two entries where the row wants eight. Reading makes do with those
    // two, but a commit is all or nothing: neither Return nor the loss of focus may write a part
    // of the text.
    controller.values = { 0, CsvTextRows::packTwoChars ('M', 'o'), CsvTextRows::packTwoChars ('o', 'g') };
    auto row = definitionRow (sixteenChar (1));
    EXPECT_EQ (row->textEditor->getText(), "Moog") << "the entries that exist";
    typeAndReturn (*row, "Anything");
    loseFocus (*row);
    EXPECT_EQ (SettingRow::entryNumber (controller.values[1]), CsvTextRows::packTwoChars ('M', 'o'));
    EXPECT_TRUE (controller.calls.isEmpty());

    // Index 3 is the first one past the end, so there is nothing to show.
    auto outside = definitionRow (sixteenChar (3));
    EXPECT_EQ (outside->textEditor->getText(), "");
}

TEST_F (CsvTextRowsTest, PastedAccentsAreRemovedAtOnce)
{
    offlineModel().values = { 0 };
    auto row = definitionRow (sixteenChar (0));
    // Two accents and fifteen plain letters make 17 characters. Cutting to 16 before removing the
    // accents would lose the final "o", so the result shows that the removal comes first. The
    // literal is split because a hex escape would swallow a following letter from a to f.
    const auto pasted = juce::String::fromUTF8 ("\xc3\xa9" "a" "\xc3\xbc" "bcdefghijklmno");
    ASSERT_EQ (pasted.length(), 17);
    row->textEditor->setText (pasted, juce::sendNotification);
    pump();
    EXPECT_EQ (row->textEditor->getText(), "abcdefghijklmno");
}

TEST_F (CsvTextRowsTest, OnTheKem27EachEntryIsItsOwnParameter)
{
    connectModel ("Kem 27", "3E");
    general->values.clear();
    for (int k = 0; k < 8; ++k)
        general->values.add (entry (0, k == 3 ? 0 : 40 + k));
    auto row = definitionRow (sixteenChar (0));
    typeAndReturn (*row, "ABCDEFGHIJKLMNOP");

    std::vector<std::pair<int, int>> expected;
    // The writes must arrive in entry order, one per pair of letters: "AB" to 40, "CD" to 41, "EF"
    // to 42, then "IJ" to 44.
    for (int k = 0; k < 8; ++k)
        if (k != 3)
            expected.emplace_back (40 + k, CsvTextRows::packTwoChars ((juce::juce_wchar) ('A' + 2 * k), (juce::juce_wchar) ('B' + 2 * k)));
    EXPECT_EQ (kem27Writes(), expected);
    EXPECT_EQ (SettingRow::entryNumber (general->values[3]), CsvTextRows::packTwoChars ('G', 'H')) << "stored, not sent";
    EXPECT_EQ (general->count ("saveCsvValue"), 0);
}

TEST_F (CsvTextRowsTest, OnTheKem27PatchPageTheInitialsArePatchValues)
{
    connectModel ("Kem 27", "3E");
    // Both tables hold parameter 21 at index 1 but with different values, so the checks can tell
    // which one was used. The entries at index 0 have other ids.
    general->values = { entry (1234, 9), entry (1234, 21) };
    auto& patch = installPatchController ({ entry (0, 30), entry (0, 21) });
    auto row = definitionRow (twoChar (R"(,"index":1,"parameterId":21)"), ROW_PAGE_PATCH);
    typeAndReturn (*row, "AB");

    EXPECT_EQ ((int) patch.parameters[1]["value"], 8513);
    EXPECT_EQ ((int) general->values[1]["value"], 1234) << "the global entry stays";
    EXPECT_EQ (kem27Writes(), (std::vector<std::pair<int, int>> { { 21, 8513 } }));
    EXPECT_EQ (general->count ("saveCsvValue"), 0);

    // The read-back has to use the patch table as well. The global entry still holds 1234, which
    // would not read as "AB".
    row->textEditor->clear();
    row->updateData();
    EXPECT_EQ (row->textEditor->getText(), "AB");
}

TEST_F (CsvTextRowsTest, OtherEditorsOfTheRowSendAZeroByte)
{
    offlineModel().values = { 0 };
    auto row = definitionRow (twoChar (R"(,"index":0)"));
    row->packet = 0x12;
    row->subPacket = 0x03;
    // This editor doesn't belong to the row, so its events don't commit the initials. Return and
    // focus loss each send one zero byte under the packet and sub-packet set on the row.
    juce::TextEditor other;
    row->textEditorReturnKeyPressed (other);
    row->textEditorFocusLost (other);
    ASSERT_EQ (sent.calls.size(), 2u);
    for (const auto& call : sent.calls)
    {
        EXPECT_EQ (call.packet, 0x12);
        EXPECT_EQ (call.subPacket, 0x03);
        EXPECT_EQ (call.data, (Bytes { 0x00 }));
    }
    EXPECT_EQ (general->count ("saveCsvValue"), 0);
}

TEST_F (CsvTextRowsTest, ReturnCommitsAndTheFocusLossThatFollowsCommitsAgain)
{
    // Real keyboard focus needs a display; without one the test ends here and checks nothing.
    if (! OnDisplay::here())
        return;
    offlineModel().values = { 0 };
    auto row = definitionRow (twoChar (R"(,"index":0)"));
    row->setTopLeftPosition (100, 100);
    row->addToDesktop (0);
    row->setVisible (true);
    auto& editor = *row->textEditor;
    // The window may take a while to become active, so the request for focus is repeated until the
    // editor has it. If it never had the focus, there would be no loss to commit.
    ASSERT_TRUE (OnDisplay::pumpUntil ([&] { editor.grabKeyboardFocus(); return editor.hasKeyboardFocus (false); }));

    editor.insertTextAtCaret ("AB");
    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Return makes the first save and the row then gives up the focus, which makes the second.
    // Both write the same packed 8513, so the repetition doesn't change the entry.
    EXPECT_TRUE (OnDisplay::pumpUntil ([&] { return general->count ("saveCsvValue") == 2; }));
    EXPECT_FALSE (editor.hasKeyboardFocus (false));
    EXPECT_EQ ((int) general->values[0], 8513);
    pump();
    EXPECT_EQ (general->count ("saveCsvValue"), 2) << "and no more";
}

//==============================================================================
class Kem350PresetNameTest : public CsvTextRowsTest
{
protected:
    // 150 bytes of varying content followed by 16 of name, 166 in total. As the filler isn't
    // constant, a name written at the wrong place or a shifted block shows up in a comparison.
    static Bytes presetBlock (const char* name)
    {
        Bytes block;
        for (int i = 0; i < 150; ++i)
            block.add ((juce::uint8) (i * 7));
        block.addArray (nameBytes (name));
        return block;
    }

    /** The instrument reports its settings (current preset 257: number 57 in bank 2) and that preset. */
    void instrumentReports (const Bytes& preset)
    {
        Bytes settings;
        settings.insertMultiple (0, 0, 40);
        // The settings hold the preset number as two 8-bit bytes: 1 * 256 + 1 = 257.
        settings.set (5, 0x01); // preset 257
        settings.set (6, 0x01);
        settings.set (20, 2);   // bank
        Bytes settingsPayload { 0x7E, 0x03 };
        settingsPayload.addArray (Zandorvik::Tool::packBulkDumpDataKEM350 (settings.begin(), settings.size()));
        instrument->send (instrument->frame (0x78, settingsPayload));

        // Here the same number goes in 7-bit halves, 1 and 2, as 2 * 128 + 1 = 257. They stay
        // outside the packing, which covers the preset bytes alone.
        Bytes presetPayload { 257 & 0x7F, 257 >> 7 };
        presetPayload.addArray (Zandorvik::Tool::packBulkDumpDataKEM350 (preset.begin(), preset.size()));
        instrument->send (instrument->frame (0x78, presetPayload));
        pump();
    }

    std::unique_ptr<SettingRow> nameRow() { return definitionRow (R"({"type":"csv_text","title":"Preset Name"})"); }
};

TEST_F (Kem350PresetNameTest, ReturnWritesTheNameIntoTheReceivedPreset)
{
    connectModel ("KEM 350", "40");
    // Built before the instrument reports, so the name must reach an existing row through the
    // read-back.
    auto row = nameRow();
    instrumentReports (presetBlock ("Init"));
    EXPECT_EQ (row->textEditor->getText(), "Init") << "shown by the read-back";
    EXPECT_TRUE (receivedPayloads (0x78).empty()) << "a read-back sends nothing";

    struct Case
    {
        const char* typed;
        const char* written;
    };
    for (const auto& c : { Case { "Bass", "Bass" }, Case { "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP" } })
    {
        SCOPED_TRACE (c.typed);
        // Leaves just the messages of this pass, so the count of one block below holds for each
        // name.
        instrument->received.clear();
        typeAndReturn (*row, c.typed);
        EXPECT_EQ (row->textEditor->getText(), c.written);
        ASSERT_EQ (receivedPayloads (0x78).size(), 1u);
        // The block is looked up under the two 7-bit halves of 257 and compared whole after
        // unpacking. The 150 bytes before the name must come back unchanged, and "Bass" must be
        // followed by filler.
        const auto stored = instrument->getBlock ({ 257 & 0x7F, 257 >> 7 });
        EXPECT_EQ (Zandorvik::Tool::unpackBulkDumpDataKEM350 (stored.begin(), stored.size()), presetBlock (c.written));
        EXPECT_EQ (general->currentPresetName, c.written);
    }
    EXPECT_TRUE (sent.calls.empty());
}

TEST_F (Kem350PresetNameTest, NothingIsWrittenWithoutTheWholePresetAndItsNumber)
{
    struct Case
    {
        const char* what;
        int presetBytes;
        int settingEntries;
        bool controller;
    };
    // Each case takes away one thing the write needs. 150 bytes end just where the name would
    // begin, and 13 entries stop at index 12, short of the bank at index 20. The case without a
    // controller has to stay last, because the loop fills the controller's tables at the start of
    // each pass.
    const Case cases[] = {
        { "no preset received", 0, 32, true },
        { "a preset too short for a name", 150, 32, true },
        { "no bank in the settings", 166, 13, true },
        { "no controller any more", 166, 32, false },
    };
    connectModel ("KEM 350", "40");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto row = nameRow();
        general->currentPresetData.clear();
        general->currentPresetData.addArray (presetBlock ("Init"), 0, c.presetBytes);
        general->values.clear();
        for (int i = 0; i < c.settingEntries; ++i)
            general->values.add (1);
        if (! c.controller)
            core->generalController.reset();
        instrument->received.clear();
        typeAndReturn (*row, "Bass and more than sixteen");
        // Shortening to 16 characters belongs to the typing and works even when there is nothing
        // to write the name to.
        EXPECT_EQ (row->textEditor->getText(), "Bass and more th");
        EXPECT_TRUE (instrument->received.empty());
    }
}

TEST_F (Kem350PresetNameTest, OtherModelsOnlyShortenTheText)
{
    connectModel ("YF-35", "41");
    // Preset, name and settings are filled in completely, so that the model is what keeps the name
    // from being shown or sent.
    general->currentPresetData = presetBlock ("Init");
    general->currentPresetName = "Init";
    for (int i = 0; i < 32; ++i)
        general->values.add (1);
    auto row = nameRow();
    row->updateData();
    EXPECT_EQ (row->textEditor->getText(), "") << "only the KEM 350 shows the name";
    typeAndReturn (*row, "Twenty characters!!!");
    EXPECT_EQ (row->textEditor->getText(), "Twenty character");
    EXPECT_TRUE (instrument->received.empty());
    EXPECT_TRUE (sent.calls.empty());
}
