/*
 * Checks the librarian grid without real mouse input: how slots map to cells, how clicks, ranges
 * and drags change the selection, and what the cell and header menus offer. Tests call the table's
 * handlers directly and read its selection back, so each step builds on the selection left by the
 * one before. Menus are flattened to lines of text by describe and compared with lists put
 * together from joined and formats. Header items are also fired by id to see which callback
 * answers and with which arguments.
 */
#include "librarian/LibrarianCellItem.h"
#include "librarian/LibrarianTableFixture.h"
#include "librarian/LibrarianTableHeader.h"

namespace
{
/** The menu's item texts, a submenu's items indented under it, with their ids and a mark when disabled. */
juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray lines;
    // The iterator stands before the first item until next() is called, so next() has to run ahead
    // of getItem().
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // An item id of 0 means the item can't be chosen by id, as for a submenu's parent, so no
        // number is printed for it.
        lines.add (indent + item.text + (item.itemID != 0 ? " " + juce::String (item.itemID) : juce::String())
                   + (item.isEnabled ? "" : " (disabled)"));
        // A submenu's lines follow their parent directly, two spaces deeper per level.
        if (item.subMenu != nullptr)
            lines.addArray (describe (*item.subMenu, indent + "  "));
    }
    return lines;
}

juce::StringArray joined (std::initializer_list<juce::StringArray> parts)
{
    juce::StringArray all;
    for (auto& part : parts)
        all.addArray (part);
    return all;
}

// The two lines of a format submenu as describe prints them, indent included. The SysEx id is the
// preset id plus 100, so formats (12) expects 12 and 112.
juce::StringArray formats (int base)
{
    return { "  Voxmaranth Preset (.vmpreset)... " + juce::String (base), "  SysEx (.syx)... " + juce::String (base + 100) };
}
} // namespace

class LibrarianTableTest : public LibrarianTableFixture
{
};

// Column 2 is Scratch, with slots from 512, and columns 3 to 6 are banks A to D. A bank cell's
// slot is (column - 3) * 128 + row, so column 6, row 127 gives 3 * 128 + 127 = 511.
TEST_F (LibrarianTableTest, SlotsAndCellsMapBothWays)
{
    struct Case
    {
        int slot, column, row;
    };
    for (auto c : { Case { 0, 3, 0 }, Case { 127, 3, 127 }, Case { 128, 4, 0 }, Case { 511, 6, 127 }, Case { 512, 2, 0 },
                    Case { 639, 2, 127 } })
    {
        EXPECT_EQ (LibrarianTable::slotOfCell (c.column, c.row), c.slot);
        // RowCol takes the row first, whereas slotOfCell takes the column first.
        EXPECT_EQ (LibrarianTable::cellOfSlot (c.slot), (LibrarianTable::RowCol { c.row, c.column }));
    }
    // Column 1 belongs to no slot, and 640 is one past the last Scratch cell.
    EXPECT_EQ (LibrarianTable::slotOfCell (1, 5), -1);
    EXPECT_FALSE (LibrarianTable::cellOfSlot (640).isSet());
}

TEST_F (LibrarianTableTest, ClicksShiftRangesAndTheRubberBandSelect)
{
    // Has to be set before open, which brings up the table with these slots blank.
    blankSlots = { 3 };
    open ("QV-Lo 27", { 2, 2, 2 });
    auto& t = *table;

    // Shift before any anchor: a plain click.
    t.handleCellClick (5, false, true);
    EXPECT_EQ (t.selectedSlots, juce::Array<int> { 5 });
    t.handleCellClick (1, false, true);
    EXPECT_EQ (t.selectedSlots, juce::Array<int> ({ 1, 2, 4, 5 })) << "the blank slot 3 is not selected";
    t.handleCellClick (130, true, false);
    EXPECT_EQ (t.selectedSlots, juce::Array<int> ({ 1, 2, 4, 5, 130 }));
    // A plain click on a selected cell keeps the selection for a drag of them all.
    t.handleCellClick (2, false, false);
    EXPECT_EQ (t.selectedSlots.size(), 5);
    // A drag that starts on a selected cell carries the whole selection, one entry per slot.
    EXPECT_EQ (t.getDragDescription (2).size(), 5);
    // Control on a selected cell takes it out of the selection again.
    t.handleCellClick (2, true, false);
    EXPECT_EQ (t.selectedSlots, juce::Array<int> ({ 1, 4, 5, 130 }));
    // Dragging an unselected cell drags it alone.
    EXPECT_EQ (t.getDragDescription (7).size(), 1);
    EXPECT_EQ (t.selectedSlots, juce::Array<int> { 7 });

    // A click on a blank cell clears the selection (not with Control) and starts a rubber band.
    t.handleCellClick (3, true, false);
    EXPECT_EQ (t.selectedSlots, juce::Array<int> { 7 });
    EXPECT_EQ (t.rectStartCell, (LibrarianTable::RowCol { 3, 3 }));
    // Ends the band, so that the next click is seen to start one of its own.
    t.handleRectEnd();
    t.handleCellClick (3, false, false);
    EXPECT_TRUE (t.selectedSlots.isEmpty());
    EXPECT_TRUE (t.rectStartCell.isSet());
    t.handleRectEnd();
    EXPECT_FALSE (t.rectStartCell.isSet());

    // Over Scratch and bank A the Scratch slots come first; blank cells select nothing.
    drag ({ 0 }, 513);
    EXPECT_EQ (t.collectRectSelection ({ 0, 2 }, { 2, 3 }), juce::Array<int> ({ 513, 1, 2 }));
    EXPECT_TRUE (t.collectRectSelection ({ 10, 2 }, { 20, 2 }).isEmpty());

    const auto description = t.getDragDescription (513);
    ASSERT_EQ (description.size(), 1);
    // A moved patch keeps the slot it came from as origIndex, while displayIndex tells where it is
    // shown now.
    EXPECT_EQ ((int) description[0]["origIndex"], 0);
    EXPECT_EQ ((int) description[0]["displayIndex"], 513);
}

TEST_F (LibrarianTableTest, TheCellMenuActsOnTheSelectionOfDeviceSlots)
{
    blankSlots = { 9 };
    open ("Kem 27");
    auto& t = *table;

    EXPECT_EQ (describe (LibrarianTable::buildPresetContextMenu (t.presetMenuSlots (4))),
               joined ({ { "Export Preset" }, formats (1), { "Import Preset(s)... 2" } }));
    // A blank slot: nothing to export, but presets can be imported there.
    EXPECT_EQ (describe (LibrarianTable::buildPresetContextMenu (t.presetMenuSlots (9)))[0], "Export Preset (disabled)");

    t.selectedSlots = { 4, 6, 513 };
    drag ({ 5 }, 513);
    // Set again after the drag, now with the blank slot 9 as well, so that the result doesn't hang
    // on what the drag does to the selection.
    t.selectedSlots = { 4, 6, 513, 9 };
    // Scratch cells leave the menu's slots, the blank one too; the moved patch counts by its origin.
    EXPECT_EQ (t.presetMenuSlots (4), juce::Array<int> ({ 4, 6 }));
    // Clicking on 6 instead of 4 gives the same two slots, because both belong to the selection.
    // With more than one slot, a second export entry with ids 3 and 103 appears.
    EXPECT_EQ (describe (LibrarianTable::buildPresetContextMenu (t.presetMenuSlots (6))),
               joined ({ { "Export 2 Presets as Single File" }, formats (1), { "Export 2 Presets as Individual Files" },
                         formats (3), { "Import Preset(s)... 2" } }));
    EXPECT_EQ (t.presetMenuSlots (7), juce::Array<int> { 7 }) << "an unselected cell acts alone";

    // The return value tells whether a menu was shown.
    EXPECT_FALSE (t.showPresetContextMenu (513, {})) << "no menu on Scratch";
    librarian->busy = true;
    EXPECT_FALSE (t.showPresetContextMenu (4, {})) << "no menu while busy";
    librarian->busy = false;
}

// Column 1 offers the actions on the whole device, a bank column those of its bank, and Scratch
// none.
TEST_F (LibrarianTableTest, TheHeaderMenusPerColumn)
{
    LibrarianTableHeader header;
    // Each call fills a new menu, since addMenuItems adds to what it is given.
    const auto items = [&header] (int column)
    {
        juce::PopupMenu menu;
        header.addMenuItems (menu, column);
        return describe (menu);
    };
    EXPECT_TRUE (items (2).isEmpty());
    EXPECT_EQ (items (4), joined ({ { "Export Bank B as Single File" }, formats (1), { "Export Bank B as Individual Files" },
                                       formats (12), { "Import into Bank B... 2" } }));
    EXPECT_EQ (items (1), joined ({ { "Backup All Patches as Single File" }, formats (10),
                                       { "Backup All Patches as Individual Files" }, formats (13),
                                       { "Restore All Patches... 11" } }));

    juce::StringArray fired;
    header.onExportBankSingle = [&] (int column, auto format) { fired.add ("single " + juce::String (column) + " " + juce::String ((int) format)); };
    header.onExportBankIndividual = [&] (int column, auto format) { fired.add ("each " + juce::String (column) + " " + juce::String ((int) format)); };
    header.onImportIntoBank = [&] (int column) { fired.add ("import " + juce::String (column)); };
    header.onBackupAllSingle = [&] (auto format) { fired.add ("backup " + juce::String ((int) format)); };
    header.onBackupAllIndividual = [&] (auto format) { fired.add ("backup each " + juce::String ((int) format)); };
    header.onRestoreAll = [&] { fired.add ("restore"); };
    // Column 5 is passed with each id, but the whole-device callbacks don't receive it. Adding 100
    // changes the format from 0 to 1: id 12 gives "each 5 0" and 112 gives "each 5 1". Id 7
    // belongs to no item and must fire nothing, so eleven ids leave ten entries.
    for (int id : { 1, 101, 2, 10, 110, 11, 12, 112, 13, 113, 7 })
        header.reactToMenuItem (id, 5);
    EXPECT_EQ (fired, juce::StringArray ({ "single 5 0", "single 5 1", "import 5", "backup 0", "backup 1", "restore",
                                           "each 5 0", "each 5 1", "backup each 0", "backup each 1" }));
}
