/*
 * Drives the grid's exports and imports against a simulated instrument, with the file dialogs and
 * message boxes recorded instead of shown. A test opens a model, starts an operation on the grid,
 * answers the chooser and then the boxes, and compares the instrument's memory or the written
 * files with what it expects. Round trips overwrite the memory between export and import, so only
 * data that really came from the files can match. The other tests cover refusals, interruptions,
 * rearranged cells and proposed file names.
 */
#include "librarian/LibrarianTableFileFixture.h"

namespace
{
using Format = LibrarianController::PresetFileFormat;
constexpr Format vmpreset = LibrarianController::vmpresetFile;
constexpr Format syx = LibrarianController::syxFile;
} // namespace

class LibrarianTableExportTest : public LibrarianTableFileFixture
{
};

TEST_F (LibrarianTableExportTest, BankExportsComeBackThroughTheImports)
{
    // Bank B holds five presets; one file, or one file per preset brought back at their own slots.
    const std::tuple<const char*, Format, bool> cases[] = {
        { "QV-Lo 27", vmpreset, false }, { "QV-Lo 27", syx, true }, { "Kem 27", syx, false }, { "Kem 27", vmpreset, true },
    };
    // Bank B starts at slot 128, so these are B001, B003, B004, B073 and B128.
    const juce::Array<int> bankB { 128, 130, 131, 200, 255 };
    for (auto [model, format, perFile] : cases)
    {
        SCOPED_TRACE (juce::String (model) + (format == syx ? " .syx" : " .vmpreset") + (perFile ? " per file" : ""));
        // Slots 3 and 300 are named too but lie outside bank B; an export reaching past the bank
        // would report more than five presets.
        open (model, juce::Array<int> { 3, 128, 130, 131, 200, 255, 300 });
        const auto original = memory->snapshot();
        const auto folder = temp.file ("out-" + juce::String (model).removeCharacters (" ") + juce::String ((int) format));
        folder.createDirectory();
        const auto extension = format == syx ? juce::String (".syx") : juce::String (".vmpreset");

        if (perFile)
        {
            table->exportBankIndividual (LibrarianTable::bankBColumn, format);
            ASSERT_EQ (chooser.requests.size(), 1u);
            EXPECT_EQ (chooser.requests[0].title, "Choose a folder to export into...");
            EXPECT_TRUE (chooser.requests[0].folders);
            // Besides answering the dialog, choose runs the clock until the librarian is idle, so
            // the result box is already there on the next line.
            choose (folder);
            expectBox ("Export Complete", "Exported 5 presets to the folder \"" + folder.getFileName() + "\".");
        }
        else
        {
            table->exportBankSingle (LibrarianTable::bankBColumn, format);
            ASSERT_EQ (chooser.requests.size(), 1u);
            EXPECT_EQ (chooser.requests[0].title, "Export presets to...");
            EXPECT_EQ (chooser.requests[0].pattern, "*" + extension);
            EXPECT_TRUE (chooser.requests[0].saving);
            // The proposed file name travels as the last part of the start folder, with the spaces
            // of the model name turned into hyphens.
            EXPECT_EQ (chooser.requests[0].startFolder.getFileName(),
                       juce::String (model).replace (" ", "-") + "_Bank-B" + extension);
            // The name is given without an extension; the box and the revealed file show that the
            // export adds it.
            choose (folder.getChildFile ("bank"));
            expectBox ("Export Complete", "Saved 5 presets to \"bank" + extension + "\".");
        }
        EXPECT_EQ (box().buttons, juce::StringArray ({ "OK", "Show in Folder" }));
        // Button 1 is "Show in Folder". It reveals the folder itself for a per-file export and the
        // written file otherwise.
        dialogs.answer (1);
        ASSERT_EQ (revealed.size(), 1u);
        EXPECT_EQ (revealed.back(), perFile ? folder : folder.getChildFile ("bank" + extension));
        revealed.clear();

        auto written = folder.findChildFiles (juce::File::findFiles, false);
        EXPECT_EQ (written.size(), perFile ? 5 : 1);
        for (auto& file : written)
            EXPECT_EQ (file.getFileExtension(), extension);

        // Wipes out the exported contents. The snapshot after it is the baseline for the final
        // comparison, since an import must leave the other slots as they are here.
        memory->fill (2);
        const auto overwritten = memory->snapshot();
        chooser.requests.clear();
        if (perFile)
        {
            // Target slot 0 would cover slots 0 to 4, of which only slot 3 has a name, hence
            // "overwrites 1 patch" in the box. The grid still shows the names it had before the
            // fill.
            table->importPresets (0);
            ASSERT_EQ (chooser.requests.size(), 1u);
            EXPECT_EQ (chooser.requests[0].title, "Import preset(s) from...");
            EXPECT_TRUE (chooser.requests[0].multiple);
            chooser.answerFiles (written);
            ASSERT_EQ (dialogs.requests.size(), 1u);
            EXPECT_EQ (box().title, "Import 5 Presets");
            // Only the start and the end of the text are compared: findChildFiles promises no
            // order, and the slots in between are listed in the order of the files.
            EXPECT_TRUE (box().text.startsWith ("5 files contain 5 presets. Where should they go?\n\n"
                                                "Starting here: A001 - A005 (overwrites 1 patch)\nOriginal slots: B"));
            EXPECT_TRUE (box().text.endsWith (", ... (overwrites 5 patches)")) << box().text;
            // Button 1 restores the original slots, so the presets return to bank B and not to
            // slot 0.
            press (1);
        }
        else
        {
            // The bank is a zero-based index here, unlike the column constants the exports take.
            table->importBank (1);
            ASSERT_EQ (chooser.requests.size(), 1u);
            EXPECT_EQ (chooser.requests[0].title, "Import into Bank B from...");
            EXPECT_EQ (chooser.requests[0].pattern, "*.vmpreset;*.syx");
            choose (written[0]);
            expectBox ("Import into Bank B",
                       "This will overwrite 5 slots in Bank B with the presets from \"bank" + extension + "\". This can't be undone.");
            EXPECT_EQ (box().buttons, juce::StringArray ({ "Import", "Cancel" }));
            press (0);
        }
        if (perFile)
            EXPECT_TRUE (box().title == "Import Complete" && box().text.startsWith ("Imported 5 presets to B")) << box().text;
        else
            expectBox ("Import Complete", "Imported 5 presets to B001, B003, B004, B073, ....");
        dialogs.requests.clear();
        // An empty list proves both halves: the five slots hold their original contents again, and
        // every other slot, 3 and 300 included, still holds the fill.
        EXPECT_EQ (differences (memory->snapshot(), withSlots (overwritten, original, bankB)), juce::Array<int>());
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianTableExportTest, BackupThenRestoreWritesTheSlotsItCameFrom)
{
    // Slots 0, 9, 18 up to 504, which makes 57 presets spread over all four banks.
    const auto named = range (0, 511, 9);
    for (auto* model : { "QV-Lo 27", "Kem 27" })
    {
        SCOPED_TRACE (model);
        open (model, named);
        const auto original = memory->snapshot();
        const auto file = temp.file (juce::String (model).removeCharacters (" ") + "-backup.syx");

        table->backupAllSingle (syx);
        // Answered requests stay in the chooser's list, so the backup's dialog is request 0 and
        // the restore's is request 1.
        EXPECT_EQ (chooser.requests.at (0).startFolder.getFileName(), juce::String (model).replace (" ", "-") + "_All-Patches.syx");
        choose (file);
        expectBox ("Export Complete", "Saved " + juce::String (named.size()) + " presets to \"" + file.getFileName() + "\".");
        // The export box is dropped unanswered; left in place, it would still be the oldest box
        // when the restore question is checked.
        dialogs.requests.clear();

        memory->fill (3);
        const auto overwritten = memory->snapshot();
        table->restoreAllPatches();
        EXPECT_EQ (chooser.requests.at (1).title, "Restore all patches from...");
        choose (file);
        expectBox ("Restore All Patches", "This will overwrite " + juce::String (named.size())
                                              + " slots on the device with the presets from \"" + file.getFileName()
                                              + "\". This can't be undone.");
        EXPECT_EQ (box().buttons, juce::StringArray ({ "Restore", "Cancel" }));
        press (0);
        expectBox ("Import Complete", "Imported " + juce::String (named.size()) + " presets to A001, A010, A019, A028, ....");
        // The restore may touch only the 57 named slots; the rest must keep the fill.
        EXPECT_EQ (differences (memory->snapshot(), withSlots (overwritten, original, named)), juce::Array<int>());
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianTableExportTest, WhatStopsAnExportAndWhatTheUserIsTold)
{
    open ("QV-Lo 27", juce::Array<int> { 0, 1, 2, 3, 256 });
    const auto folder = temp.file ("out");
    folder.createDirectory();

    // Bank C's only name is "Empty"; bank D has none.
    librarian->patchNamesQVLO.set (256, "  eMPTY         ");
    // The name counts as empty whatever its case and padding.
    table->exportBankSingle (LibrarianTable::bankCColumn, vmpreset);
    table->exportBankIndividual (LibrarianTable::bankDColumn, syx);
    // An empty bank is refused before a dialog opens, so the user never picks a file for nothing.
    EXPECT_TRUE (chooser.requests.empty());
    ASSERT_EQ (dialogs.requests.size(), 2u);
    expectBox ("Nothing to Export", "Bank C has no presets to export (every slot is empty).");
    expectBox ("Nothing to Export", "Bank D has no presets to export (every slot is empty).", 1);
    EXPECT_EQ (box().icon, MessageBoxIconType::InfoIcon);
    dialogs.requests.clear();

    // A cancelled dialog, and a file where a folder was asked for, do nothing.
    table->exportBankSingle (LibrarianTable::bankAColumn, vmpreset);
    // An empty File stands for a cancelled dialog.
    choose ({});
    table->exportBankIndividual (LibrarianTable::bankAColumn, vmpreset);
    choose (temp.write ("not-a-folder.txt", "x"));
    EXPECT_TRUE (dialogs.requests.empty());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);

    // Busy: a running backup refuses the next export at once.
    table->backupAllSingle (vmpreset);
    // The chooser is answered directly, not through choose, which would run the backup to its end
    // and leave nothing to be busy with.
    chooser.answer (folder.getChildFile ("first.vmpreset"));
    ASSERT_TRUE (librarian->busy);
    table->exportBankSingle (LibrarianTable::bankAColumn, vmpreset);
    // The dialog still opens while the librarian is busy; the refusal comes once a file is picked,
    // without the clock moving on.
    chooser.answer (folder.getChildFile ("second.vmpreset"));
    expectBox ("Export Failed", juce::String ("Librarian is busy ") + juce::String::charToString (0x2014)
                                    + " try again once the current operation finishes.");
    dialogs.requests.clear();

    // Unplugged in the pause after the third read of the backup: the interrupted report, no file,
    // no result box.
    while (librarian->exportQueue.size() > 2 || librarian->exportReadActive)
        rig.advance (1.0);
    // The loop ends with two slots queued and no read under way, so three of five are done. Slot
    // 256 counts among the five: a backup leaves out blank names only, not one reading "eMPTY".
    synth->unplug();
    librarian->reportInterruptedByDisconnect();
    rig.settle();
    expectBox ("Export Interrupted", "The device was disconnected after 3 of 5 preset(s) had been read. No file was written.");
    // One box in all: the interrupted backup must not add a failure box of its own.
    EXPECT_EQ (dialogs.requests.size(), 1u);
    EXPECT_FALSE (folder.getChildFile ("first.vmpreset").exists());
    EXPECT_FALSE (folder.getChildFile ("second.vmpreset").exists());
}

TEST_F (LibrarianTableExportTest, AMovedPatchIsExportedFromWhereItIs)
{
    open ("QV-Lo 27", juce::Array<int> { 5, 7, 130 });
    const auto original = memory->snapshot();
    // Bank A shows slot 130's patch at slot 9 (twice: also at 10) and slot 7 emptied by a move.
    table->setPendingCell (9, librarian->patchNamesQVLO[130], true, 130);
    table->setPendingCell (10, librarian->patchNamesQVLO[130], true, 130);
    table->setPendingCell (7, "                ", true, -1);
    // The bank is read as the grid shows it: 9 and 10 are filled by pending cells, and 7 is blank.
    EXPECT_EQ (table->collectBankIndices (0), juce::Array<int> ({ 5, 9, 10 }));
    // Cells 9 and 10 both lead back to slot 130, which is read and exported once.
    EXPECT_EQ (table->deviceIndicesForCells (table->collectBankIndices (0)), juce::Array<int> ({ 5, 130 }));
    // This list goes by the names on the device and ignores pending cells, so 7 is still in it and
    // 9 and 10 are not.
    EXPECT_EQ (table->collectAllOccupiedIndices(), juce::Array<int> ({ 5, 7, 130 }));

    const auto file = temp.file ("a.vmpreset");
    table->exportBankSingle (LibrarianTable::bankAColumn, vmpreset);
    choose (file);
    expectBox ("Export Complete", "Saved 2 presets to \"a.vmpreset\".");
    const auto peek = librarian->peekPresetFile (file);
    ASSERT_EQ (peek.entries.size(), 2);
    // The file records the device slot a preset was read from, so the patch shown at 9 is stored
    // as 130.
    EXPECT_EQ (peek.entries[0].slot, 5);
    EXPECT_EQ (peek.entries[1].slot, 130);
    EXPECT_EQ (memory->snapshot() == original, true);
}

TEST_F (LibrarianTableExportTest, APatchNameProposesAPlainFileInTheLastFolder)
{
    open ("QV-Lo 27", juce::Array<int> { 0 });
    // The proposals are compared as whole paths, so this folder must be their parent.
    core->setLastPath (temp.get().getFullPathName());
    // A leading "~" or ".." would be taken as a path when joined to a folder, so those characters
    // become underscores. Dots further inside, as in "a/../b", stay once the slashes are replaced.
    const std::pair<const char*, const char*> cases[] = {
        { "Warm Pad", "Warm Pad.vmpreset" }, { "~", "_.vmpreset" }, { "~user", "_user.vmpreset" },
        { "..", "__.vmpreset" }, { "a/../b", "a_.._b.vmpreset" }, { "  ", "Untitled.vmpreset" },
    };
    for (auto [name, proposed] : cases)
    {
        // Padded to 16 characters, the width of a patch name, so the padding has to be trimmed
        // from the proposal.
        librarian->patchNamesQVLO.set (0, juce::String (name).paddedRight (' ', 16));
        chooser.requests.clear();
        table->handlePresetMenuResult (1, 0, { 0 });
        ASSERT_EQ (chooser.requests.size(), 1u) << name;
        EXPECT_EQ (chooser.requests[0].startFolder, temp.file (proposed)) << name;
        // Closes the dialog as cancelled, so no export starts between the rounds.
        chooser.answer ({});
    }
}

TEST_F (LibrarianTableExportTest, ADeviceGoneWhileTheDialogIsOpen)
{
    open ("QV-Lo 27", juce::Array<int> { 0 });
    table->exportBankSingle (LibrarianTable::bankAColumn, vmpreset);
    // The controllers go away while the chooser is open, so its answer arrives with no device
    // behind it.
    core->resetControllers();
    const auto file = temp.file ("gone.vmpreset");
    chooser.answer (file);
    expectBox ("Device Disconnected", "The device was disconnected. Reconnect it and try again.");
    // The chosen folder is remembered although nothing was written.
    EXPECT_EQ (core->lastPath, temp.get().getFullPathName());
    EXPECT_FALSE (file.exists());
}

TEST_F (LibrarianTableExportTest, DemoModeRefusesBeforeAnyDialog)
{
    registerModels();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("QV-Lo 27"));
    rig.settle();
    dialogs.requests.clear();
    // The grid is built directly because open would connect an instrument, and the demo mode would
    // be lost.
    table = std::make_unique<LibrarianTable>();

    // Each call is wrapped in a function so that it runs inside the loop, after the boxes of the
    // round before are cleared.
    const std::pair<std::function<void()>, const char*> cases[] = {
        { [this] { table->exportPresets ({ 0 }, "x.syx", syx); }, "Preset export" },
        { [this] { table->exportPresetsAsIndividualFiles ({ 0, 1 }, vmpreset); }, "Preset export" },
        { [this] { table->backupAllSingle (vmpreset); }, "Preset export" },
        { [this] { table->importBank (0); }, "Bank import" },
        { [this] { table->restoreAllPatches(); }, "Restore All" },
        { [this] { table->importPresets (4); }, "Preset import" },
    };
    for (auto& [start, feature] : cases)
    {
        dialogs.requests.clear();
        start();
        expectBox ("Not available in demo", juce::String (feature) + " needs a connected QV-Lo 27. Connect the device to use this feature.");
        EXPECT_EQ (dialogs.requests.size(), 1u);
    }
    // Checked after all the rounds: none of the operations got as far as a file dialog.
    EXPECT_TRUE (chooser.requests.empty());
}
