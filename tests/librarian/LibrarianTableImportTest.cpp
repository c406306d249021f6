/*
 * Drives preset imports through the librarian table against a simulated instrument, checking the
 * boxes shown and, in several tests, the whole device memory afterwards. A test opens a model,
 * lets presetFile save chosen slots to disk, then starts an import, answers the file chooser and
 * the message boxes, and compares what follows. Where the result must be told apart from the
 * starting state, the memory is refilled between writing the file and importing it. The table,
 * librarian and memory belong to the fixture and are shared by these steps, so open has to come
 * before presetFile.
 */
#include "librarian/LibrarianTableFileFixture.h"

class LibrarianTableImportTest : public LibrarianTableFileFixture
{
protected:
    /** Writes these slots of the instrument's memory into one .vmpreset file, in this order. */
    juce::File presetFile (const juce::String& name, const juce::Array<int>& slots)
    {
        // Contents are taken from the memory as it stands at this call, so a later fill leaves the
        // file holding the earlier patches.
        juce::Array<LibrarianController::ExportedPresetRecord> records;
        for (int slot : slots)
        {
            const auto contents = memory->slot (slot);
            records.add ({ slot, SimulatedPatchMemory::nameOf (contents), contents.patch, (int) contents.patchDeclared,
                           contents.sequence, (int) contents.sequenceDeclared });
        }
        const auto file = temp.file (name);
        // The writer goes by these two librarian fields rather than by arguments or the file name,
        // so they must be set before the write.
        librarian->exportFormat = LibrarianController::vmpresetFile;
        librarian->exportIsKem27 = kem27;
        // A failed write is recorded but doesn't stop the test; the file is returned regardless.
        EXPECT_TRUE (librarian->writePresetRecordsToFile (file, records));
        return file;
    }

    // Building the em dash from its code point keeps the expected messages independent of how the
    // compiler reads non-ASCII source text.
    juce::String dash() const { return juce::String::charToString (0x2014); }
};

// Slots count from zero, 128 to a bank, while labels count from one: slot 256 is C001, and 509 is
// D126 because 3 * 128 + 125 = 509.
TEST_F (LibrarianTableImportTest, PresetsPlacedFromTheClickedSlotOrBackWhereTheyCameFrom)
{
    // These are the slots that hold names; the rest count as free. The overwrite counts below
    // follow from them: C001 - C005 covers 256 to 260 and so meets just 258, while D126 - D128
    // meets 509 and 511.
    open ("QV-Lo 27", juce::Array<int> { 2, 258, 509, 511 });
    const auto original = memory->snapshot();
    const auto file = presetFile ("five.vmpreset", { 256, 257, 258, 259, 260 });

    struct Case
    {
        int start;
        // Index into the box's buttons: 0 places from the clicked slot, 1 restores the original
        // slots, 2 cancels.
        int button;
        // Null means that no box may follow, as after Cancel.
        const char* resultTitle;
        juce::String resultText;
        juce::Array<int> written; // target slots, in the order of the file's presets
    };
    const Case cases[] = {
        { 509, 0, "Import Partially Complete", "Imported 3 presets to D126 - D128. 2 presets didn't fit and were skipped.",
          { 509, 510, 511 } },
        { 0, 0, "Import Complete", "Imported 5 presets to A001 - A005.", { 0, 1, 2, 3, 4 } },
        { 40, 1, "Import Complete", "Imported 5 presets to C001 - C005.", { 256, 257, 258, 259, 260 } },
        { 40, 2, nullptr, {}, {} },
    };
    const juce::String question = "This file contains 5 presets. Where should they go?\n\n";
    // Read in step with cases through i, so the two lists must keep the same order. The last two
    // entries are equal because both cases click slot 40.
    const juce::String starting[] = { "Starting here: D126 - D128 (overwrites 2 patches)",
                                      "Starting here: A001 - A005 (overwrites 1 patch)",
                                      "Starting here: A041 - A045 (free slots)", "Starting here: A041 - A045 (free slots)" };
    int i = 0;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.start);
        // Without new contents, restoring to C001 - C005 would write back what is already there,
        // and the comparison couldn't tell an import from no import.
        memory->fill (4);
        const auto before = memory->snapshot();
        // An import may leave new names behind, so the list is put back before the next case
        // counts the patches it would overwrite.
        keepOnlyNames ({ 2, 258, 509, 511 });
        dialogs.requests.clear();
        table->importPresets (c.start);
        chooser.answerFiles ({ file });
        expectBox ("Import 5 Presets", question + starting[i++] + "\nOriginal slots: C001 - C005 (overwrites 1 patch)"
                                           + (c.start == 509 ? "\n\nOnly 3 fit when starting here." : ""));
        EXPECT_EQ (box().buttons, juce::StringArray ({ "Place Starting Here", "Restore Original Slots", "Cancel" }));
        EXPECT_EQ (box().icon, MessageBoxIconType::InfoIcon);
        press (c.button);

        auto expected = before;
        // The file's preset number k came from slot 256 + k. For the click on 509, k runs from 0
        // to 2, so 509, 510 and 511 receive 256, 257 and 258; for Cancel the loop is empty and the
        // memory must equal before.
        for (int k = 0; k < c.written.size(); ++k)
            expected[(size_t) c.written[k]] = original[(size_t) (256 + k)];
        // The whole memory is compared, so a stray write outside the target slots fails too.
        EXPECT_EQ (differences (memory->snapshot(), expected), juce::Array<int>());
        if (c.resultTitle == nullptr)
            EXPECT_TRUE (dialogs.requests.empty());
        else
            expectBox (c.resultTitle, c.resultText);
    }
}

TEST_F (LibrarianTableImportTest, OnePresetReplacesTheClickedSlotAfterAskingIfItHoldsOne)
{
    open ("Kem 27", juce::Array<int> { 7, 8 });
    // A slot named "empty", padded with blanks, counts as free although its name isn't an empty
    // string.
    librarian->patchNamesKEM27.set (8, "empty           ");
    const auto original = memory->snapshot();
    const auto file = presetFile ("one.vmpreset", { 300 });

    // Onto "Empty" and onto a blank slot at once; onto a patch after "Replace".
    for (int start : { 8, 9 })
    {
        keepOnlyNames ({ 7, 8 });
        // Set again in each round, because keepOnlyNames and the previous import both touch the
        // names.
        librarian->patchNamesKEM27.set (8, "empty           ");
        table->importPresets (start);
        // The folder chosen along with the file is ignored; the import still counts one preset.
        chooser.answerFiles ({ file, temp.get() });
        // No question comes first here, so the import is already running and must finish before
        // its result box can be checked.
        runUntilIdle();
        expectBox ("Import Complete", "Imported 1 preset to " + LibrarianController::formatSlotTag (start) + ".");
        dialogs.requests.clear();
    }
    table->importPresets (7);
    chooser.answerFiles ({ file });
    expectBox ("Replace Preset", "Replace \"" + librarian->patchNamesKEM27[7].trim() + "\" in A008 with \"one.vmpreset\"? This can't be undone.");
    EXPECT_EQ (box().buttons, juce::StringArray ({ "Replace", "Cancel" }));
    press (0);
    expectBox ("Import Complete", "Imported 1 preset to A008.");

    auto expected = original;
    // The three slots received the same preset, the one from slot 300; every other slot must be as
    // it was at the start.
    for (int slot : { 7, 8, 9 })
        expected[(size_t) slot] = original[300];
    EXPECT_EQ (differences (memory->snapshot(), expected), juce::Array<int>());

    // Only folders chosen: nothing.
    dialogs.requests.clear();
    table->importPresets (7);
    chooser.answerFiles ({ temp.get() });
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (LibrarianTableImportTest, UnsavedRearrangementsRefuseEveryImport)
{
    open ("QV-Lo 27", juce::Array<int> { 1, 2 });
    // Two kinds of unsaved rearrangement: a filled Scratch cell (Scratch starts at slot 512) and a
    // move waiting in the librarian. The lambdas capture this, so they reach the table and
    // librarian of the latest open rather than those that existed here.
    const std::function<void()> pending[] = {
        [this] { table->setPendingCell (515, "Parked", true, 1); },
        [this] { librarian->movesQVLO.add ({ 1, 2 }); },
    };
    const std::pair<std::function<void()>, const char*> imports[] = {
        { [this] { table->importBank (2); }, "Importing a bank" },
        { [this] { table->restoreAllPatches(); }, "Restoring all patches" },
        { [this] { table->importPresets (3); }, "Importing presets" },
    };
    for (auto& makePending : pending)
    {
        open ("QV-Lo 27", juce::Array<int> { 1, 2 });
        makePending();
        for (auto& [start, action] : imports)
        {
            dialogs.requests.clear();
            start();
            expectBox ("Unsaved Changes", juce::String (action) + " writes straight to the device, so it can't be combined with "
                                                                  "the rearrangement you haven't saved yet.\n\nClick Save to "
                                                                  "Device first, or Reload to discard it.");
            EXPECT_EQ (box().icon, MessageBoxIconType::WarningIcon);
        }
        // The refusal comes before a file is asked for, so the chooser was not opened by any of
        // the three actions.
        EXPECT_TRUE (chooser.requests.empty());
        // Drops the core with its pending change, so the next open starts without it.
        CoreController::deleteInstance();
    }

    // A Scratch cell emptied again is no rearrangement.
    open ("QV-Lo 27", juce::Array<int> { 1, 2 });
    table->setPendingCell (515, "   ", true, -1);
    table->importBank (0);
    // An open chooser shows that the import was let through.
    EXPECT_EQ (chooser.requests.size(), 1u);
    EXPECT_TRUE (dialogs.requests.empty());
}

// A preset keeps its position within the bank, slot modulo 128: 1 and 257 both go to 129, 2 and
// 258 both to 130. The question therefore speaks of 2 slots, and the result counts the 2 earlier
// presets as skipped.
TEST_F (LibrarianTableImportTest, ABackupIntoOneBankWritesEachPositionOnce)
{
    open ("QV-Lo 27");
    const auto original = memory->snapshot();
    // Positions 1 and 2 of banks A and C: each position of bank B gets the later preset.
    const auto file = presetFile ("mixed.vmpreset", { 1, 2, 257, 258 });
    memory->fill (5);
    const auto before = memory->snapshot();

    table->importBank (1);
    chooser.answer (file);
    expectBox ("Import into Bank B", "This will overwrite 2 slots in Bank B with the presets from \"mixed.vmpreset\". This can't be undone.");
    press (0);
    expectBox ("Import Partially Complete", "Imported 2 presets to B002 - B003. 2 presets didn't fit and were skipped.");
    auto expected = before;
    expected[129] = original[257];
    expected[130] = original[258];
    EXPECT_EQ (differences (memory->snapshot(), expected), juce::Array<int>());
}

TEST_F (LibrarianTableImportTest, FilesThatCannotBeImported)
{
    open ("QV-Lo 27", juce::Array<int> { 1 });
    const auto garbage = temp.write ("garbage.vmpreset", "not a preset");
    // The three actions share the message, but a restore has its own title.
    struct Case
    {
        std::function<void()> start;
        const char* title;
    };
    const Case cases[] = {
        { [this] { table->importBank (0); }, "Import Failed" },
        { [this] { table->restoreAllPatches(); }, "Restore Failed" },
        { [this] { table->importPresets (0); }, "Import Failed" },
    };
    for (auto& c : cases)
    {
        dialogs.requests.clear();
        c.start();
        chooser.answer (garbage);
        expectBox (c.title, "This isn't a Voxmaranth preset (.vmpreset) or SysEx (.syx) file.");
    }

    // Two files, the second bad: the message names it.
    const auto good = presetFile ("good.vmpreset", { 1 });
    dialogs.requests.clear();
    table->importPresets (0);
    chooser.answerFiles ({ good, temp.write ("zz.syx", "F0 00 01") });
    // An assertion, because box() is read right after it.
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (box().title, "Import Failed");
    // Just the file name in front is pinned, not the reason that follows it.
    EXPECT_TRUE (box().text.startsWith ("\"zz.syx\": ")) << box().text;

    // Cancelled: nothing at all.
    dialogs.requests.clear();
    table->restoreAllPatches();
    chooser.answer ({});
    EXPECT_TRUE (dialogs.requests.empty());
    EXPECT_FALSE (chooser.isOpen());
}

TEST_F (LibrarianTableImportTest, ImportStartRefusals)
{
    open ("QV-Lo 27", juce::Array<int> { 1, 2 });
    const auto original = memory->snapshot();
    const auto file = presetFile ("two.vmpreset", { 1, 2 });
    const juce::String busy = "Librarian is busy " + dash() + " try again once the current operation finishes.";

    // Target slots, preset count and expected text. The file holds two presets, so three targets
    // are too many; 512 and -1 lie just outside the device's slots. Slot 3 is valid and listed
    // first, yet it must stay unwritten, so the targets are checked before writing starts.
    const std::tuple<juce::Array<int>, int, juce::String> cases[] = {
        { { 0, 1, 2 }, 3, "This preset file has fewer presets than target slots." },
        { { 3, 512 }, 2, "Invalid target slot (512) " + dash() + " nothing was imported." },
        { { 3, -1 }, 2, "Invalid target slot (-1) " + dash() + " nothing was imported." },
    };
    for (auto& [targets, count, text] : cases)
    {
        dialogs.requests.clear();
        table->runImport ({ file }, targets, count);
        runUntilIdle();
        expectBox ("Import Failed", text);
    }
    EXPECT_EQ (differences (memory->snapshot(), original), juce::Array<int>());

    // An import confirmed while an export runs.
    dialogs.requests.clear();
    table->backupAllSingle (LibrarianController::vmpresetFile);
    chooser.answer (temp.file ("backup.vmpreset"));
    // The rest of this step means nothing unless the export is still running, and that is why
    // runUntilIdle comes only after the busy box has been checked.
    ASSERT_TRUE (librarian->busy);
    table->restoreAllPatches();
    chooser.answer (file);
    dialogs.answer (0);
    expectBox ("Import Failed", busy);
    runUntilIdle();
    EXPECT_EQ (differences (memory->snapshot(), original), juce::Array<int>());

    // A slot refused by the device is named.
    dialogs.requests.clear();
    // The device's name for a slot counts from zero and the message from one: slot 3 is "PatchX
    // A003" here and A004 in the box. Slot 2, shown to users as A003, is written normally.
    files->refusedWrites.add ("PatchX A003");
    table->runImport ({ file }, { 2, 3 }, 2);
    runUntilIdle();
    expectBox ("Import Failed", "1 of 2 preset(s) could not be written " + dash()
                                    + " the device rejected them even after retrying (A004). Those slots may be incomplete; "
                                      "please import them again.");
}

TEST_F (LibrarianTableImportTest, UnpluggedDuringAnImport)
{
    open ("Kem 27", juce::Array<int> { 1, 2, 3 });
    const auto file = presetFile ("three.vmpreset", { 1, 2, 3 });
    table->runImport ({ file }, { 10, 11, 12 }, 3);
    // The queue leaves out the preset being written. With one entry left (slot 12), slot 10 is
    // done and slot 11, labelled A012, is under way, which is what the message has to report.
    while (librarian->importQueue.size() > 1)
        rig.advance (1.0);
    synth->unplug();
    librarian->reportInterruptedByDisconnect();
    rig.settle();
    expectBox ("Import Interrupted", "The device was disconnected after 1 of 3 preset(s) had been written. "
                                     "A012 was being written and may be incomplete. Reconnect the device and import again.");
    // The interruption must not be followed by a second box about failed writes.
    EXPECT_EQ (dialogs.requests.size(), 1u);
}
