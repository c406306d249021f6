/*
 * Checks the texts and choices of an import without a grid or an instrument. Slot lists are first
 * turned into short labels; the placement question then uses such labels to compare putting the
 * presets from a chosen slot onwards with returning them to the slots stored in the file. The last
 * test covers the result boxes and confirmations. Texts are compared in full, so a change of
 * wording, plural or punctuation shows up here.
 */
#include "librarian/ImportPlacement.h"
#include "librarian/LibrarianFileTexts.h"
#include "librarian/SlotRangeText.h"

#include <gtest/gtest.h>

TEST (LibrarianTableImportPlacement, SlotRanges)
{
    // Only a rising run without gaps is shortened, and it may cross a bank: 126 to 129 reads A127
    // - B002. Other lists show four slots at most and then "...", and a falling pair such as 7, 6
    // is written out.
    const std::pair<juce::Array<int>, const char*> cases[] = {
        { {}, "" },
        { { 0 }, "A001" },
        { { 5, 6, 7 }, "A006 - A008" },
        { { 126, 127, 128, 129 }, "A127 - B002" },
        { { 0, 2, 129, 260 }, "A001, A003, B002, C005" },
        { { 0, 2, 129, 260, 389 }, "A001, A003, B002, C005, ..." },
        { { 7, 6 }, "A008, A007" },
    };
    for (auto& [slots, expected] : cases)
        EXPECT_EQ (SlotRangeText::describe (slots), expected);
}

TEST (LibrarianTableImportPlacement, PlacementBoxTexts)
{
    // Occupied: D126 and D128, and every stored slot of bank C below C003.
    const auto occupied = [] (int slot) { return slot == 509 || slot == 511 || (slot >= 256 && slot < 258); };
    // The field fit is the number of presets that find room from start up to the last device slot,
    // 511.
    struct Case
    {
        int start;
        juce::Array<int> stored;
        juce::String source;
        int files;
        int fit;
        juce::String message;
    };
    // From 509 there is room for 511 - 509 + 1 = 3 presets. Three fit exactly and five bring the
    // closing "Only 3 fit" line. Of slots 509 to 511, two are occupied. The repeated 5 in the
    // third case is listed twice and breaks the run, so no range is formed.
    const Case cases[] = {
        { 509, { 256, 257, 258 }, "\"bank.syx\"", 1, 3,
          "This file contains 3 presets. Where should they go?\n\n"
          "Starting here: D126 - D128 (overwrites 2 patches)\n"
          "Original slots: C001 - C003 (overwrites 2 patches)" },
        { 509, { 0, 2, 129, 259, 388 }, "2 files", 2, 3,
          "2 files contain 5 presets. Where should they go?\n\n"
          "Starting here: D126 - D128 (overwrites 2 patches)\n"
          "Original slots: A001, A003, B002, C004, ... (free slots)\n\nOnly 3 fit when starting here." },
        { 126, { 5, 5, 6, 7 }, "\"x.vmpreset\"", 1, 4,
          "This file contains 4 presets. Where should they go?\n\n"
          "Starting here: A127 - B002 (free slots)\n"
          "Original slots: A006, A006, A007, A008 (free slots)" },
        { 0, { 256, 300 }, "\"y.vmpreset\"", 1, 2,
          "This file contains 2 presets. Where should they go?\n\n"
          "Starting here: A001 - A002 (free slots)\n"
          "Original slots: C001, C045 (overwrites 1 patch)" },
    };
    for (auto& c : cases)
    {
        const ImportPlacement placement (c.start, c.stored, occupied);
        EXPECT_EQ (placement.fit(), c.fit);
        EXPECT_EQ (placement.startingSlots().size(), c.fit);
        EXPECT_EQ (placement.startingSlots().getFirst(), c.start);
        EXPECT_EQ (placement.title(), "Import " + juce::String (c.stored.size()) + " Presets");
        EXPECT_EQ (placement.message (c.source, c.files), c.message);
    }
    EXPECT_EQ (ImportPlacement::buttons(), juce::StringArray ({ "Place Starting Here", "Restore Original Slots", "Cancel" }));
    // Choices go by button position, so the order of the button texts and this mapping must change
    // together.
    EXPECT_EQ (ImportPlacement::choiceForButton (0), ImportPlacement::placeStartingHere);
    EXPECT_EQ (ImportPlacement::choiceForButton (1), ImportPlacement::restoreOriginalSlots);
    EXPECT_EQ (ImportPlacement::choiceForButton (2), ImportPlacement::cancel);
}

TEST (LibrarianTableImportPlacement, ImportBoxesAndQuestions)
{
    const auto dash = juce::String::charToString (0x2014);
    struct Case
    {
        bool success;
        int written, skipped;
        MessageBoxIconType icon;
        const char* title;
        juce::String text;
    };
    // Skipped presets turn a success into a warning with its own title, and the verb follows their
    // number. A failure shows the error text alone, without the count of 3 written.
    const Case cases[] = {
        { true, 1, 0, MessageBoxIconType::InfoIcon, "Import Complete", "Imported 1 preset to A001." },
        { true, 3, 0, MessageBoxIconType::InfoIcon, "Import Complete", "Imported 3 presets to A001 - A003." },
        { true, 3, 1, MessageBoxIconType::WarningIcon, "Import Partially Complete",
          "Imported 3 presets to A001 - A003. 1 preset didn't fit and was skipped." },
        { true, 3, 2, MessageBoxIconType::WarningIcon, "Import Partially Complete",
          "Imported 3 presets to A001 - A003. 2 presets didn't fit and were skipped." },
        { false, 3, 0, MessageBoxIconType::WarningIcon, "Import Failed", "The device said no." },
    };
    for (auto& c : cases)
    {
        // The slot label is passed in ready made; the helper only places it in the sentence.
        const auto box = LibrarianFileTexts::importResult (c.success, "The device said no.", c.written, c.skipped,
                                                           c.written == 1 ? "A001" : "A001 - A003");
        EXPECT_EQ (box.icon, c.icon);
        EXPECT_EQ (box.title, c.title);
        EXPECT_EQ (box.text, c.text);
    }

    const juce::File file ("/tmp/in/Bank B.syx");
    EXPECT_EQ (LibrarianFileTexts::bankImportConfirmation (1, "D", file),
               "This will overwrite 1 slot in Bank D with the presets from \"Bank B.syx\". This can't be undone.");
    EXPECT_EQ (LibrarianFileTexts::restoreConfirmation (3, file),
               "This will overwrite 3 slots on the device with the presets from \"Bank B.syx\". This can't be undone.");
    // Slot 130 is 130 - 128 + 1 = 3 in bank B. The name is trimmed, while the source arrives with
    // its quotes already on, as sourceLabel returns it.
    EXPECT_EQ (LibrarianFileTexts::replaceConfirmation (" Pad   ", 130, "\"Bank B.syx\""),
               "Replace \"Pad\" in B003 with \"Bank B.syx\"? This can't be undone.");
    EXPECT_EQ (LibrarianFileTexts::unsavedEdits ("Importing a bank"),
               "Importing a bank writes straight to the device, so it can't be combined with the rearrangement you "
               "haven't saved yet.\n\nClick Save to Device first, or Reload to discard it.");
    // Slot 512 is the first one past bank D, so it is shown as a plain number.
    EXPECT_EQ (LibrarianFileTexts::invalidTargetSlot (512), "Invalid target slot (512) " + dash + " nothing was imported.");
    EXPECT_EQ (LibrarianFileTexts::sourceLabel ({ file }), "\"Bank B.syx\"");
    // With more than one file the label gives their number and no names.
    EXPECT_EQ (LibrarianFileTexts::sourceLabel ({ file, file.withFileExtension ("x") }), "2 files");
}
