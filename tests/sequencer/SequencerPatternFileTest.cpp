/*
 * Checks that a pattern leaves the sequencer model as a .seq file and comes back unchanged, and
 * that a file which does not fit leaves the model as it was. The tests connect a simulated
 * instrument by type number, change the model by a recall or by hand, and compare exports byte for
 * byte, so an export serves as a picture of the model's state. PatternFile is also used directly,
 * to read block sizes, forge a header and rename the device in a file. File and message dialogs
 * are faked by the fixture: their requests pile up until a test answers or clears them, so the
 * order of clearing, acting and checking matters.
 */
#include "sequencer/PatternFile.h"
#include "sequencer/SequencerFixture.h"

namespace
{
// There is no type 9 here. A type added to this list also needs an entry in the recalls map of
// fillPattern, whose at() throws std::out_of_range for a type it lacks, unless fillPattern sets
// the model by hand as it does for type 2.
constexpr int patternTypes[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12 };

// A file that cannot be read gives an empty block and no error, so two missing files would compare
// equal. The tests therefore assert that an export succeeded before they compare contents.
juce::MemoryBlock contentsOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

// Types 11 and 12 confirm a successful import with a message; for the other types in patternTypes
// the round trip expects no message at all.
bool announcesImport (int type)
{
    return type == 11 || type == 12;
}
} // namespace

class SequencerPatternFileTest : public SequencerFixture
{
protected:
    /** Gives the model of the type a pattern of the device's: recalled from a filled memory, or
        (type 2, which has no bank) set by hand. */
    void fillPattern (SequencerController& sequencer, int type)
    {
        if (type == 2)
        {
            auto& chords = sequencer.sequencerData02;
            chords.length = 7;
            chords.swing = 66;
            chords.transpose = -5;
            // Notes become 20 to 31 and velocities 100 to 111, different in each slot, so a
            // swapped or shifted slot shows when files are compared.
            for (int slot = 0; slot < 12; ++slot)
            {
                chords.notes.set (slot, 20 + slot);
                chords.velocities.set (slot, 100 + slot);
            }
            return;
        }
        // The memory has to be filled before the recall, whose replies come from it.
        simulated->fillMemory (type + 1);
        using Recall = void (SequencerController::*)();
        const std::map<int, Recall> recalls {
            { 0, &SequencerController::recallSequencerData00 },  { 1, &SequencerController::recallSequencerData01 },
            { 3, &SequencerController::recallSequencerData03 },  { 4, &SequencerController::recallSequencerData04 },
            { 5, &SequencerController::recallSequencerData05 },  { 6, &SequencerController::recallSequencerData06 },
            { 7, &SequencerController::recallSequencerData07 },  { 8, &SequencerController::recallSequencerData08 },
            { 10, &SequencerController::recallSequencerData10 }, { 11, &SequencerController::recallSequencerData11 },
            { 12, &SequencerController::recallSequencerData12 },
        };
        (sequencer.*recalls.at (type))();
        // Song-mode recalls send their requests on a timer: type 4 sends its third and last at 900
        // ms. Stopping the clock earlier would leave the model partly filled, a mix of old and new
        // blocks.
        rig.advance (1000);
    }

    juce::File writeFile (const juce::String& name, const juce::MemoryBlock& contents)
    {
        return temp.write (name, contents);
    }
};

// Three exports are compared for each type: fresh from the untouched model, exported after filling
// it, and again after an import into a newly connected model. Fresh must differ from exported, or
// an import that did nothing would pass; again must equal exported.
TEST_F (SequencerPatternFileTest, ExportThenImportReproducesEveryTypesPattern)
{
    for (int type : patternTypes)
    {
        SCOPED_TRACE (type);
        const auto exported = temp.file ("exported" + juce::String (type) + ".seq");
        const auto fresh = temp.file ("fresh" + juce::String (type) + ".seq");
        const auto again = temp.file ("again" + juce::String (type) + ".seq");

        auto& source = connectType (type);
        ASSERT_TRUE (source.exportPatternToFile (type, fresh));
        fillPattern (source, type);
        ASSERT_TRUE (source.exportPatternToFile (type, exported));
        EXPECT_NE (contentsOf (fresh), contentsOf (exported)) << "the pattern is not the model's default";

        // Cleared here so that texts() below holds the messages of the import alone.
        dialogs.requests.clear();
        auto& target = connectType (type);
        target.importPatternFromFile (type, exported);
        EXPECT_EQ (texts(), announcesImport (type) ? std::vector<juce::String> { "Import completed!." } : std::vector<juce::String>());
        ASSERT_TRUE (target.exportPatternToFile (type, again));
        EXPECT_EQ (contentsOf (again), contentsOf (exported));
        dialogs.requests.clear();
    }
}

TEST_F (SequencerPatternFileTest, FileLayouts)
{
    // The lengths are the stored sizes in bytes, in file order. Their number is also the block
    // count that PatternFile::load is told to expect.
    struct Case
    {
        int type;
        std::vector<int> blockLengths;
    };
    // Type 0 takes 2 x (3 + 32 x 4) = 262 bytes, as each image byte is stored as two. Type 2 packs
    // 326 bytes into 46 groups of eight and a last one of five, 373 in all. Type 6 has a head of 5
    // bytes and 48 bytes of cells. In the three-block files each length is a multiple of 8, one
    // carrier byte with seven data bytes: 144 is 18 groups.
    const Case cases[] = {
        { 0, { 262 } },       { 1, { 112 } },       { 2, { 373 } },          { 3, { 44 } },          { 6, { 53 } },
        { 11, { 69 } },       { 4, { 144, 136, 960 } }, { 5, { 152, 136, 1016 } }, { 8, { 152, 136, 1016 } },
        { 7, { 264, 136, 3680 } }, { 10, { 248, 136, 1904 } }, { 12, { 272, 160, 2368 } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        auto& sequencer = connectType (c.type);
        const auto file = temp.file ("layout.seq");
        ASSERT_TRUE (sequencer.exportPatternToFile (c.type, file));
        PatternFile read;
        ASSERT_TRUE (PatternFile::load (file, (int) c.blockLengths.size(), read).wasOk());
        EXPECT_EQ (read.deviceName, modelName (c.type));
        EXPECT_EQ (read.firmwareVersion, "Unknown");
        std::vector<int> lengths;
        for (auto& block : read.blocks)
            lengths.push_back (block.size());
        EXPECT_EQ (lengths, c.blockLengths);
    }

    // Type 0 writes as many steps as the pattern has: 5 steps, 2 x (3 + 20) bytes.
    auto& notes = connectType (0);
    notes.sequencerData00.length = 5;
    const auto file = temp.file ("five.seq");
    ASSERT_TRUE (notes.exportPatternToFile (0, file));
    PatternFile read;
    ASSERT_TRUE (PatternFile::load (file, 1, read).wasOk());
    EXPECT_EQ (read.blocks[0].size(), 46);
}

TEST_F (SequencerPatternFileTest, ExportAndImportThroughTheirDialogs)
{
    auto& sequencer = connectType (0);
    const auto folder = temp.file ("patterns");
    folder.createDirectory();

    // A single-block pattern is taken at the click, not when the file is chosen.
    sequencer.sequencerData00.swing = 70;
    sequencer.exportSequencerData00();
    ASSERT_EQ (files.requests.size(), 1u);
    EXPECT_EQ (files.requests[0].title, "Choose a file to save...");
    EXPECT_EQ (files.requests[0].pattern, "*.seq");
    EXPECT_TRUE (files.requests[0].saving);
    // Changed while the save dialog is still open. The file must hold 70, and the import further
    // down has to turn this 55 back into 70.
    sequencer.sequencerData00.swing = 55;
    files.answer (folder.getChildFile ("swing.seq"));
    EXPECT_EQ (core->lastPath, folder.getFullPathName());
    EXPECT_EQ (texts(), std::vector<juce::String> { "Export completed!." });

    sequencer.importSequencerData00();
    EXPECT_EQ (files.requests.back().title, "Choose a file to open...");
    EXPECT_FALSE (files.requests.back().saving);
    files.answer (folder.getChildFile ("swing.seq"));
    EXPECT_EQ (sequencer.sequencerData00.swing, 70);

    // A cancelled dialog writes and reads nothing.
    dialogs.requests.clear();
    sequencer.exportSequencerData00();
    // An empty juce::File stands for a cancelled chooser. The export must then stay silent too,
    // without its completion message.
    files.answer ({});
    sequencer.importSequencerData00();
    files.answer ({});
    EXPECT_TRUE (dialogs.requests.empty());

    // A song-mode pattern is taken when the file is chosen.
    auto& drums = connectType (4);
    drums.exportSequencerData04();
    // Memory is filled and recalled while the save dialog is open. The file chosen afterwards can
    // equal an export made now only if the pattern was read when the dialog was answered; one
    // captured at the click would still hold the blocks from before the recall.
    simulated->fillMemory (3);
    drums.recallSequencerData04();
    rig.advance (1000);
    files.answer (folder.getChildFile ("recalled.seq"));
    const auto recalled = contentsOf (folder.getChildFile ("recalled.seq"));
    ASSERT_TRUE (drums.exportPatternToFile (4, folder.getChildFile ("now.seq")));
    EXPECT_EQ (recalled, contentsOf (folder.getChildFile ("now.seq")));
}

// A name typed without ".seq" is saved with it, so that the open dialog lists the file and the
// pattern comes back whole.
TEST_F (SequencerPatternFileTest, APatternSavedUnderANameWithoutItsExtensionOpensAgain)
{
    auto& maker = connectType (12);
    fillPattern (maker, 12);
    const auto folder = temp.file ("walk");
    ASSERT_TRUE (folder.createDirectory());
    maker.exportSequencerData12();
    files.answer (folder.getChildFile ("walk16"));
    EXPECT_EQ (texts(), std::vector<juce::String> { "Export completed!." });
    const auto saved = folder.getChildFile ("walk16.seq");
    ASSERT_TRUE (saved.existsAsFile());
    // The extension has to be added before anything is written, so no second file may lie under
    // the bare name.
    EXPECT_FALSE (folder.getChildFile ("walk16").exists());
    const auto exported = contentsOf (saved);

    auto& reader = connectType (12);
    // This file lies outside folder, so it does not turn up in the listing below.
    const auto fresh = temp.file ("fresh.seq");
    ASSERT_TRUE (reader.exportPatternToFile (12, fresh));
    ASSERT_NE (contentsOf (fresh), exported) << "the filled pattern must differ from a fresh one";

    reader.importSequencerData12();
    // Built from the pattern that the open dialog itself asked for, so the listing follows the
    // dialog. A "*.seq" written out here would not notice a change of that filter.
    const juce::WildcardFileFilter listing (files.requests.back().pattern, {}, {});
    juce::Array<juce::File> listed;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false))
        if (listing.isFileSuitable (entry.getFile()))
            listed.add (entry.getFile());
    ASSERT_EQ (listed, juce::Array<juce::File> { saved });
    files.answer (listed[0]);
    rig.settle();
    const auto again = temp.file ("again.seq");
    ASSERT_TRUE (reader.exportPatternToFile (12, again));
    EXPECT_EQ (contentsOf (again), exported);
}

TEST_F (SequencerPatternFileTest, ExportReportsAFileItCouldNotWrite)
{
    auto& sequencer = connectType (3);
    // A path below a plain file cannot be created, so the write fails whatever permissions the
    // user has.
    const auto blocker = temp.write ("plain", "a file where a folder would have to be");
    EXPECT_FALSE (sequencer.exportPatternToFile (3, blocker.getChildFile ("p.seq")));
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Error");
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Export failed: The file ")) << dialogs.requests[0].text;

    // An existing file is replaced whole.
    const auto existing = temp.write ("old.seq", juce::String::repeatedString ("x", 5000));
    EXPECT_TRUE (sequencer.exportPatternToFile (3, existing));
    // The 44 is the type-3 block. The 14 is "Unknown" and the 2 x 5 the model name, both at two
    // bytes a character; with the four-byte fields the file comes to 84 bytes.
    EXPECT_EQ (existing.getSize(), 4 + 4 + 2 * 5 + 4 + 14 + 4 + 44);
}

//==============================================================================
TEST_F (SequencerPatternFileTest, DamagedOrForeignFilesChangeNothing)
{
    // The valid files are made first, each right after its model was filled and before the next
    // type is connected. The damaged variants are derived from them.
    auto& maker = connectType (6);
    fillPattern (maker, 6);
    const auto typeSix = temp.file ("six.seq");
    ASSERT_TRUE (maker.exportPatternToFile (6, typeSix));
    auto& fourMaker = connectType (4);
    fillPattern (fourMaker, 4);
    const auto typeFour = temp.file ("four.seq");
    ASSERT_TRUE (fourMaker.exportPatternToFile (4, typeFour));
    auto& zeroMaker = connectType (0);
    fillPattern (zeroMaker, 0);
    const auto typeZero = temp.file ("zero.seq");
    ASSERT_TRUE (zeroMaker.exportPatternToFile (0, typeZero));

    // Damages a copy of the bytes and writes it under a new name, so the source file stays intact
    // for the other cases that use it.
    const auto variant = [&] (const juce::File& from, const juce::String& name, std::function<void (juce::MemoryBlock&)> change)
    {
        auto contents = contentsOf (from);
        change (contents);
        return writeFile (name, contents);
    };
    const auto headerOf = [] (const juce::String& device)
    {
        PatternFile header;
        header.deviceName = device;
        header.firmwareVersion = "Unknown";
        return header.toBytes();
    };

    // A type-0 image whose head says 32 steps, in a block of 50 image bytes.
    const auto shortTypeZero = [&]
    {
        // A head of 32 steps needs 3 + 32 x 4 = 131 image bytes. This image has 50, written as 100
        // bytes of valid halves, so what is left to refuse it is the check of the step count
        // against the block length.
        PatternFile file;
        file.deviceName = modelName (0);
        file.firmwareVersion = "Unknown";
        Bytes image { 0, 3, 7 }, pairs;
        image.resize (50);
        file.blocks.add (SequencerController::oneByteToTwoBytes (image, pairs));
        return writeFile ("steps.seq", file.toBytes());
    };

    // Expected where the container reads well but its blocks do not fit the type. For the type-4
    // file in the type-5 editor it must come in place of the question about another model.
    const juce::String notThisSequencer ("Import failed: The file does not hold a pattern of this sequencer.");
    struct Case
    {
        const char* what;
        int type;
        juce::File file;
        juce::String message;
    };
    // The files are written while this table is built, before the loop starts. The nibble case
    // puts 0x10 where a half byte, 0 to 15, belongs. The cut of 1000 bytes is longer than the last
    // block's 960 and so reaches past it. 0x90 has bit 7 set, which a MIDI data byte cannot have.
    const Case cases[] = {
        { "bank file magic", 0, variant (typeZero, "magic.seq", [] (auto& c) { c[0] = (char) 0x87; }),
          "Import failed: The file magic.seq is not a sequencer pattern file." },
        { "a nibble above 15", 0, variant (typeZero, "nibble.seq", [] (auto& c) { c[c.getSize() - 1] = 0x10; }), notThisSequencer },
        { "fewer steps than its head says", 0, shortTypeZero(), notThisSequencer },
        { "a type-6 file in the type-11 editor", 11, typeSix, "Import failed: the file is not a valid GLIMMO 4 pattern." },
        { "an empty file in the type-11 editor", 11, writeFile ("empty11.seq", {}), "Import failed: the file is not a valid GLIMMO 4 pattern." },
        { "an empty file in the type-12 editor", 12, writeFile ("empty12.seq", {}), "Import failed: The file empty12.seq is not a sequencer pattern file." },
        { "a header alone", 12, writeFile ("header.seq", headerOf (modelName (12))), "Import failed: The file header.seq is incomplete." },
        { "a type-4 file in the type-5 editor", 5, typeFour, notThisSequencer },
        { "a song block cut short", 4, variant (typeFour, "cut.seq", [] (auto& c) { c.setSize (c.getSize() - 1000); }),
          "Import failed: The file cut.seq is incomplete." },
        { "a byte that no device sends", 4, variant (typeFour, "high.seq", [] (auto& c) { c[c.getSize() - 3] = (char) 0x90; }),
          notThisSequencer },
        { "a missing file", 7, temp.file ("missing.seq"), "Import failed: The file " + temp.file ("missing.seq").getFullPathName() + " does not exist." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& sequencer = connectType (c.type);
        dialogs.requests.clear();
        const auto before = temp.file ("before.seq");
        ASSERT_TRUE (sequencer.exportPatternToFile (c.type, before));
        // The check below counts exactly one message, and it must be the import's own.
        dialogs.requests.clear();

        sequencer.importPatternFromFile (c.type, c.file);
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Error");
        EXPECT_EQ (dialogs.requests[0].text, c.message);
        const auto after = temp.file ("after.seq");
        ASSERT_TRUE (sequencer.exportPatternToFile (c.type, after));
        EXPECT_EQ (contentsOf (before), contentsOf (after)) << "the model changed";
    }
}

// The file is a real type-7 pattern with nothing but the device name changed, so its blocks fit
// and the name alone raises the question. Cancelling must leave the next export equal to the one
// before; agreeing must change it.
TEST_F (SequencerPatternFileTest, AnotherModelsPatternIsImportedOnlyWhenTheUserAgrees)
{
    auto& sequencer = connectType (7);
    fillPattern (sequencer, 7);
    const auto file = temp.file ("other.seq");
    ASSERT_TRUE (sequencer.exportPatternToFile (7, file));
    PatternFile other;
    ASSERT_TRUE (PatternFile::load (file, 3, other).wasOk());
    other.deviceName = "VX DRUM";
    ASSERT_TRUE (other.save (file).wasOk());

    auto& target = connectType (7);
    const auto before = temp.file ("before.seq");
    ASSERT_TRUE (target.exportPatternToFile (7, before));
    dialogs.requests.clear();
    target.importPatternFromFile (7, file);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text, "The file other.seq holds a pattern of a VX DRUM, not of this SEQ 7. Import it all the same?");
    EXPECT_EQ (dialogs.requests[0].buttons, (juce::StringArray { "Import", "Cancel" }));
    // Answers are indexes into the buttons: 0 is Import, 1 is Cancel. Cancel is tried first, while
    // the model is untouched, since the accepted import changes it.
    dialogs.answer (1);
    const auto cancelled = temp.file ("cancelled.seq");
    ASSERT_TRUE (target.exportPatternToFile (7, cancelled));
    EXPECT_EQ (contentsOf (cancelled), contentsOf (before));

    dialogs.requests.clear();
    target.importPatternFromFile (7, file);
    dialogs.answer (0);
    const auto imported = temp.file ("imported.seq");
    ASSERT_TRUE (target.exportPatternToFile (7, imported));
    EXPECT_NE (contentsOf (imported), contentsOf (before));
    // A new export carries the connected model's name, not the one read from the file. Five
    // characters in place of seven, at two bytes each, make it 4 bytes shorter, while the blocks
    // keep their size.
    EXPECT_EQ (contentsOf (imported).getSize(), contentsOf (file).getSize() - 2 * 7 + 2 * 5);
}

TEST_F (SequencerPatternFileTest, ImportWorksInDemoMode)
{
    auto& sequencer = connectType (3);
    fillPattern (sequencer, 3);
    const auto file = temp.file ("drums.seq");
    ASSERT_TRUE (sequencer.exportPatternToFile (3, file));

    core->disconnectMidiDevices();
    ASSERT_TRUE (core->gotoDemoDeviceByName (modelName (3)));
    // The controller is fetched from core again, since the demo device was selected after the
    // earlier reference was taken.
    auto& demo = *core->sequencerController;
    demo.importPatternFromFile (3, file);
    const auto again = temp.file ("again.seq");
    ASSERT_TRUE (demo.exportPatternToFile (3, again));
    // Equality covers the header too, so demo mode must write the same model name and firmware
    // text as a connected device.
    EXPECT_EQ (contentsOf (again), contentsOf (file));
}
