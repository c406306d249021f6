/*
 * Checks the pure helpers behind a preset export: which file name is proposed, which slots go into
 * it, and what the result boxes say. No instrument or grid is built; slot names and origins are
 * passed in as plain functions. A slot list is picked from the names shown in the grid, then
 * mapped back to the device slots the patches still sit in, so the two views of the names must be
 * kept apart.
 */
#include "librarian/LibrarianFileTexts.h"
#include "librarian/LibrarianSlotPicker.h"
#include "librarian/PresetFileNaming.h"

#include <gtest/gtest.h>

namespace
{
using Format = LibrarianController::PresetFileFormat;

/** Names of a grid: slot -> name, blank elsewhere. */
LibrarianSlotPicker::NameOf namesOf (std::map<int, juce::String> names)
{
    // The map is captured by copy because the returned function outlives the parameter.
    return [names] (int slot)
    {
        auto it = names.find (slot);
        return it != names.end() ? it->second : juce::String ("                ");
    };
}
} // namespace

TEST (LibrarianTableExportNaming, ProposedNamesForSeveralPresets)
{
    // Outer spaces are trimmed, inner ones become hyphens, and slash and colon become underscores,
    // so "A/B: C" gives "A_B_-C". A blank device name falls back to a fixed one.
    const std::tuple<const char*, const char*, Format, const char*> cases[] = {
        { "QV-Lo 27", "Bank-A", LibrarianController::syxFile, "QV-Lo-27_Bank-A.syx" },
        { "  Kem 27 ", "All-Patches", LibrarianController::vmpresetFile, "Kem-27_All-Patches.vmpreset" },
        { "", "3-Presets", LibrarianController::vmpresetFile, "Voxmaranth_3-Presets.vmpreset" },
        { "A/B: C", "Bank-D", LibrarianController::syxFile, "A_B_-C_Bank-D.syx" },
    };
    for (auto [device, label, format, expected] : cases)
        EXPECT_EQ (PresetFileNaming::defaultMultiPresetFileName (device, label, format), expected) << device;
}

TEST (LibrarianTableExportNaming, SlotsOfABankABackupAndASelection)
{
    // Slot 1 reads "empty" and slot 2 blank; slot 130 shows the patch moved there from slot 5,
    // slot 131 the one from slot 5 as well, and slot 132 was emptied by a move.
    const auto effective = namesOf ({ { 0, "Pad" }, { 1, " empty " }, { 3, "Bass" }, { 130, "Lead" }, { 131, "Lead" },
                                      { 256, "EMPTY" }, { 520, "Parked" } });
    const auto controller = namesOf ({ { 0, "Pad" }, { 1, " empty " }, { 3, "Bass" }, { 132, "Gone" }, { 256, "EMPTY" } });
    // Cells 130 and 131 share origin 5; the Scratch cell 520 comes from slot 9.
    const auto origin = [] (int slot) { return slot == 130 || slot == 131 ? 5 : slot == 520 ? 9 : slot; };

    EXPECT_EQ (LibrarianSlotPicker::bankSlots (0, effective), juce::Array<int> ({ 0, 3 }));
    EXPECT_EQ (LibrarianSlotPicker::bankSlots (1, effective), juce::Array<int> ({ 130, 131 }));
    EXPECT_TRUE (LibrarianSlotPicker::bankSlots (2, effective).isEmpty());
    EXPECT_TRUE (LibrarianSlotPicker::bankSlots (4, effective).isEmpty());

    // Only blank names are left out here: slots 1 and 256 stay although they read "empty", which
    // bankSlots skips.
    EXPECT_EQ (LibrarianSlotPicker::occupiedDeviceSlots (controller), juce::Array<int> ({ 0, 1, 3, 132, 256 }));

    // Order follows the cells: 131 gives 5, 0 gives 0, 130 gives 5 again and is dropped, 132 and 2
    // are blank, 520 gives 9.
    EXPECT_EQ (LibrarianSlotPicker::deviceSlotsForCells ({ 131, 0, 130, 132, 2, 520 }, effective, origin),
               juce::Array<int> ({ 5, 0, 9 }));
}

TEST (LibrarianTableExportNaming, ResultTexts)
{
    const juce::File file ("/tmp/out/QV-Lo-27_Bank-A.syx");
    const juce::File folder ("/tmp/out/presets");
    const std::tuple<int, juce::File, bool, const char*> cases[] = {
        { 1, file, false, "Saved 1 preset to \"QV-Lo-27_Bank-A.syx\"." },
        { 12, file, false, "Saved 12 presets to \"QV-Lo-27_Bank-A.syx\"." },
        { 1, folder, true, "Exported 1 preset to the folder \"presets\"." },
        { 2, folder, true, "Exported 2 presets to the folder \"presets\"." },
    };
    for (auto& [count, target, folderMode, expected] : cases)
        EXPECT_EQ (LibrarianFileTexts::exportSucceeded (count, target, folderMode), expected);

    EXPECT_EQ (LibrarianFileTexts::exportFailedTitle (true), "Export Incomplete");
    EXPECT_EQ (LibrarianFileTexts::exportFailedTitle (false), "Export Failed");
    EXPECT_EQ (LibrarianFileTexts::nothingToExport ("C"), "Bank C has no presets to export (every slot is empty).");
    EXPECT_EQ (LibrarianFileTexts::busy(), juce::String ("Librarian is busy ") + juce::String::charToString (0x2014)
                                               + " try again once the current operation finishes.");
}
