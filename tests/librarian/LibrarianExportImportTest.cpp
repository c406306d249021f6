/*
 * Runs whole exports and imports against a simulated instrument and compares the files written,
 * the instrument's memory and the reported result. A test connects a model, reads its names,
 * starts a transfer and usually lets runUntilIdle() carry it to the end before looking at the
 * outcome. Completions are gathered in results, which is cleared between transfers so that a size
 * of 1 shows that exactly one end was reported. Other tests make slots silent, refuse writes, cut
 * the connection, measure the time or choose difficult names.
 */
#include "librarian/LibrarianFixture.h"

class LibrarianExportImportTest : public LibrarianFixture
{
protected:
    std::vector<std::pair<bool, juce::String>> results;
    // The lambda keeps a pointer to the fixture, so it may only be called while the test is alive.
    LibrarianController::Completion completion()
    {
        return [this] (bool success, juce::String message) { results.emplace_back (success, message); };
    }

    juce::Array<int> slots (std::initializer_list<int> list) { return juce::Array<int> (list); }

    /** Reads the files back and writes them into the same slots. */
    void importFiles (const juce::Array<juce::File>& chosen)
    {
        bool isKem27 = false;
        juce::Array<LibrarianController::ImportPresetRecord> records;
        juce::String error;
        // A failed ASSERT leaves only this helper and not the test, so the caller has to check
        // results afterwards.
        ASSERT_TRUE (librarian->parsePresetFiles (chosen, isKem27, records, error)) << error;
        juce::Array<LibrarianController::ImportQueueEntry> entries;
        // Each record is paired with the slot it was exported from, so it goes back to its old
        // place.
        for (auto& r : records)
            entries.add ({ r, r.slot });
        ASSERT_TRUE (librarian->startImport (entries, isKem27, completion()));
        runUntilIdle();
    }
};

TEST_F (LibrarianExportImportTest, ExportThenImportRestoresTheSlots)
{
    const std::tuple<const char*, LibrarianController::PresetFileFormat, bool> cases[] = {
        { "QV-Lo 27", LibrarianController::vmpresetFile, false },
        { "QV-Lo 27", LibrarianController::syxFile, true },
        { "Kem 27", LibrarianController::syxFile, false },
        { "Kem 27", LibrarianController::vmpresetFile, true },
    };
    // The first two slots, one from the second bank and the very last one.
    const auto exported = slots ({ 0, 1, 130, 511 });
    for (auto [model, format, perFile] : cases)
    {
        SCOPED_TRACE (juce::String (model) + (format == LibrarianController::syxFile ? " syx" : " vmpreset") + (perFile ? " per file" : ""));
        connectTo (model);
        readNames();
        const auto original = memory->snapshot();
        results.clear();
        // Model, format and the last letter give each case its own folder, so files of one case
        // are not counted or imported in another.
        const auto folder = temp.file ("export-" + juce::String (model).removeCharacters (" ") + juce::String ((int) format) + (perFile ? "p" : "s"));
        folder.createDirectory();
        // The ending is the same for both formats, so reading a single file back cannot rely on an
        // ending that names its format.
        const auto file = folder.getChildFile ("bank.preset");
        // An empty File asks for one file per preset in the folder; a real one gathers all slots
        // in that file.
        ASSERT_TRUE (librarian->startExport (exported, format, perFile ? juce::File() : file, folder, completion()));
        runUntilIdle();
        ASSERT_EQ (results.size(), 1u);
        EXPECT_TRUE (results[0].first) << results[0].second;

        // Overwrites the memory, so that slots equal to the first snapshot can only come from the
        // import.
        memory->fill (2);
        auto chosen = folder.findChildFiles (juce::File::findFiles, false);
        chosen.sort();
        EXPECT_EQ (chosen.size(), perFile ? 4 : 1);
        results.clear();
        importFiles (chosen);
        ASSERT_EQ (results.size(), 1u);
        EXPECT_TRUE (results[0].first) << results[0].second;
        const auto after = memory->snapshot();
        for (int slot : exported)
            EXPECT_TRUE (after[(size_t) slot] == original[(size_t) slot]) << slot;
        // The names held by the librarian have to follow the import as well, not stay as they were
        // read before the memory was filled.
        EXPECT_EQ (kem27 ? librarian->patchNamesKEM27 : librarian->patchNamesQVLO, memoryNames());
        EXPECT_TRUE (dialogs.requests.empty());
        // Ends the shared controller, so that the next model connects from a fresh start.
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianExportImportTest, ASilentSlotEndsASingleFileExportAndIsCountedPerFile)
{
    connectTo ("QV-Lo 27");
    readNames();
    const auto folder = temp.file ("out");
    folder.createDirectory();
    // The instrument's names count from 0, so this silences slot 1, the middle one of the three
    // exported below.
    files->files.erase ("PatchX A001");

    ASSERT_TRUE (librarian->startExport (slots ({ 0, 1, 2 }), LibrarianController::vmpresetFile, folder.getChildFile ("all.vmpreset"),
                                         folder, completion()));
    runUntilIdle();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0], std::make_pair (false, juce::String ("The device didn't respond in time.")));
    // Slot 0 was readable, yet no file is left: a single file is not written from only a part of
    // the slots.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);

    results.clear();
    ASSERT_TRUE (librarian->startExport (slots ({ 0, 1, 2 }), LibrarianController::vmpresetFile, {}, folder, completion()));
    runUntilIdle();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0], std::make_pair (false, juce::String ("1 of 3 preset(s) could not be exported.")));
    // Here the failed slot costs only its own file, and 3 - 1 = 2 remain.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST_F (LibrarianExportImportTest, RefusedWritesAreNamedAndADisconnectionSaysHowFarItGot)
{
    connectTo ("QV-Lo 27");
    readNames();
    const auto original = memory->snapshot();
    juce::Array<LibrarianController::ImportQueueEntry> entries;
    // Each slot gets the contents of the slot 100 higher, so slot 3 should end up equal to the old
    // slot 103.
    for (int slot : { 3, 4, 5 })
        entries.add ({ { slot, "x", memory->slot (slot + 100).patch, (int) memory->slot (slot + 100).patchDeclared, {}, 0 }, slot });

    // Every attempt at slot 4 is refused at its header.
    files->refusedWrites.add ("PatchX A004");
    ASSERT_TRUE (librarian->startImport (entries, false, completion()));
    runUntilIdle();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_FALSE (results[0].first);
    EXPECT_EQ (results[0].second, juce::String ("1 of 3 preset(s) could not be written ") + juce::String::charToString (0x2014)
                                      + " the device rejected them even after retrying (A005). Those slots may be incomplete; please import them again.");
    // The refusal comes before any contents are sent, so slot 4 keeps its old patch, and the slots
    // on both sides are written all the same.
    const auto after = memory->snapshot();
    EXPECT_TRUE (after[3] == original[103]);
    EXPECT_TRUE (after[4] == original[4]);
    EXPECT_TRUE (after[5] == original[105]);

    // An export one file per preset, unplugged after its first preset.
    results.clear();
    const auto folder = temp.file ("part");
    folder.createDirectory();
    ASSERT_TRUE (librarian->startExport (slots ({ 10, 11, 12, 13 }), LibrarianController::vmpresetFile, {}, folder, completion()));
    // Waits for the first file and then moves on only a little, which puts the disconnection in
    // the long pause before the second preset is read. That gives "1 of 4" in the message.
    while (folder.getNumberOfChildFiles (juce::File::findFiles) == 0)
        rig.advance (1.0);
    rig.advance (2.0);
    librarian->reportInterruptedByDisconnect();
    rig.settle();
    // After a disconnection the dialog tells the outcome, and the completion is not called as
    // well.
    EXPECT_TRUE (results.empty());
    ASSERT_EQ (dialogTitles(), juce::StringArray { "Export Interrupted" });
    EXPECT_EQ (dialogs.requests[0].text, "The device was disconnected after 1 of 4 preset(s) had been read. The 1 file(s) already saved in \""
                                             + folder.getFullPathName() + "\" are complete; the rest were not exported.");
}

TEST_F (LibrarianExportImportTest, AWholeBackupAddsOnlyThePacingBetweenReads)
{
    // An instantly answering instrument: the clock time is the pacing (100 ms between QV-Lo
    // reads, 1 ms on a KEM 27 from firmware 0.4) plus the transfer layer's own waits.
    const std::tuple<const char*, double> cases[] = { { "QV-Lo 27", 100.0 }, { "Kem 27", 1.0 } };
    for (auto [model, pace] : cases)
    {
        SCOPED_TRACE (model);
        connectTo (model);
        readNames();
        results.clear();
        juce::Array<int> all;
        for (int slot = 0; slot < 512; ++slot)
            all.add (slot);
        const auto start = rig.clock.getMillisecondCounter();
        const auto file = temp.file (juce::String (model).removeCharacters (" ") + ".vmpreset");
        ASSERT_TRUE (librarian->startExport (all, LibrarianController::vmpresetFile, file, {}, completion()));
        // The limit is far above the time allowed below, so an export that is too slow fails at
        // the time check and not at the wait.
        runUntilIdle (600000.0);
        ASSERT_EQ (results.size(), 1u);
        EXPECT_TRUE (results[0].first) << results[0].second;
        // The rig moves its clock in 5 ms steps, so a shorter pause costs one step.
        const int pauses = kem27 ? 1023 : 511;
        EXPECT_LE (rig.clock.getMillisecondCounter() - start, pauses * juce::jmax (pace, 5.0) + 100.0);
        EXPECT_EQ (librarian->peekPresetFile (file).entries.size(), 512);
        CoreController::deleteInstance();
    }
}

TEST_F (LibrarianExportImportTest, OneFilePerPresetNamesFollowThePresetNames)
{
    // The row number is the slot, so the three equal names are met in a known order and numbered
    // from the second on. Dots at the front are replaced, as in ".hidden", while those in the
    // middle of "a/../b" stay, since they no longer stand alone between separators.
    const std::pair<const char*, const char*> cases[] = {
        { "Pad", "Pad.vmpreset" },    { "Pad", "Pad(2).vmpreset" }, { "Pad", "Pad(3).vmpreset" },
        { "   ", "Untitled.vmpreset" }, { "A/B:C", "A_B_C.vmpreset" },
        // A name from the instrument stays a plain name inside the chosen folder.
        { "~", "_.vmpreset" }, { "~user", "_user.vmpreset" }, { "..", "__.vmpreset" }, { ".hidden", "_hidden.vmpreset" },
        { "a/../b", "a_.._b.vmpreset" },
    };
    connectTo ("QV-Lo 27");
    for (int slot = 0; slot < (int) std::size (cases); ++slot)
    {
        auto contents = memory->slot (slot);
        // The name fills the first 16 bytes of the patch, padded with spaces. The padding has to
        // be gone from the file name, or "Pad.vmpreset" would not be found.
        const auto name = juce::String (cases[slot].first).paddedRight (' ', 16);
        for (int c = 0; c < 16; ++c)
            contents.patch.set (c, (juce::uint8) name[c]);
        // contents is a copy, so the change reaches the instrument only through this call.
        memory->setSlot (slot, contents);
    }
    // The names are read after the memory was changed; a list read earlier would still hold the
    // old ones.
    readNames();
    const auto folder = temp.file ("named");
    folder.createDirectory();
    juce::Array<int> exported;
    for (int slot = 0; slot < (int) std::size (cases); ++slot)
        exported.add (slot);
    ASSERT_TRUE (librarian->startExport (exported, LibrarianController::vmpresetFile, {}, folder, completion()));
    runUntilIdle();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_TRUE (results[0].first) << results[0].second;
    for (int slot = 0; slot < (int) std::size (cases); ++slot)
    {
        const auto file = folder.getChildFile (cases[slot].second);
        ASSERT_TRUE (file.existsAsFile()) << cases[slot].second;
        // The numbered files share one preset name, so the slot stored inside shows which preset
        // went into which file.
        EXPECT_EQ (librarian->peekPresetFile (file).entries[0].slot, slot) << cases[slot].second;
    }
    // The count rules out extra files next to the expected ones.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), (int) std::size (cases));
}

TEST_F (LibrarianExportImportTest, OneFilePerPresetNeitherWritesThroughNorReplacesABrokenLink)
{
    connectTo ("QV-Lo 27");
    auto contents = memory->slot (0);
    const auto name = juce::String ("Pad").paddedRight (' ', 16);
    for (int c = 0; c < 16; ++c)
        contents.patch.set (c, (juce::uint8) name[c]);
    memory->setSlot (0, contents);
    readNames();
    const auto folder = temp.file ("linked");
    folder.createDirectory();
    const auto link = folder.getChildFile ("Pad.vmpreset");
    // The link's target does not exist. A check that follows the link finds no file, although the
    // name in the folder is already taken.
    ASSERT_TRUE (temp.file ("elsewhere.vmpreset").createSymbolicLink (link, false));

    ASSERT_TRUE (librarian->startExport (slots ({ 0 }), LibrarianController::vmpresetFile, {}, folder, completion()));
    runUntilIdle();
    ASSERT_EQ (results.size(), 1u);
    // The preset counts as failed instead of moving to another name. The link must still be a
    // link, and nothing may appear at its target.
    EXPECT_FALSE (results[0].first);
    EXPECT_EQ (results[0].second, "1 of 1 preset(s) could not be exported.");
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_FALSE (temp.file ("elsewhere.vmpreset").exists());
}
