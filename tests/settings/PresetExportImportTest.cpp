/*
 * Drives preset imports on simulated instruments and compares the memory they end up with. A test
 * connects a model, selects a preset, sets the scope, and hands a file to the import; the import
 * then writes one preset at a time and waits for an acknowledgement before the next. Bank and
 * number give the index where writing starts: bank 1, number 5 is 105 on the KEM 350, and bank 3,
 * number 7 is 67 on the YF-35. The banks object holds the simulated memory and records which
 * presets were read and written.
 */
#include "settings/PresetExportTestFixture.h"

#include "settings/PresetImportRun.h"

// Preset files going back to the YF-35 and the KEM 350: the round trip of an export, the
// positions an import writes, its acknowledgements, and the files it refuses.
class PresetExportImportTest : public PresetExportTestFixture
{
protected:
    Bytes exportAll (GeneralController& general, int scope)
    {
        general.presetTransferScope = scope;
        general.exportPreset();
        // The presets are fetched from the instrument first, so the save can be answered only
        // after the rig has settled.
        rig.settle();
        return saveAs ("export.syx");
    }

    /** Imports the file and lets the instrument acknowledge each message. */
    void import (GeneralController& general, const Bytes& file)
    {
        // Older boxes are dropped, so the last box seen afterwards belongs to this import.
        dialogs.requests.clear();
        general.importPreset();
        choose (file);
        rig.settle();
    }

    /** A file of presets for the connected model, as the instrument sends them. */
    Bytes fileOf (const std::vector<int>& indices) const
    {
        // The messages follow the order of the indices, and they carry the positions they came
        // from, not those they will be written to.
        Bytes file;
        for (int i : indices)
            file.addArray (bytesOf (banks->presetMessage (i)));
        return file;
    }
};

TEST_F (PresetExportImportTest, AnExportImportedBackRestoresTheInstrumentsMemory)
{
    // Scope 0 covers one preset, scope 1 a bank of 100 and scope 2 all 400. The expected number of
    // writes follows from that.
    const struct
    {
        const char* model;
        int scope, bank, number;
        int presets;
    } cases[] = {
        { "YF-35", 0, 3, 7, 1 },
        { "KEM 350", 0, 1, 5, 1 },
        { "KEM 350", 1, 2, 0, 100 },
        { "KEM 350", 2, 0, 0, 400 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " scope " + juce::String (c.scope));
        auto& general = connectTo (c.model);
        selectPreset (c.bank, c.number);
        // Taken before the export, so the final comparison also shows that presets outside the
        // scope were left alone.
        const auto before = banks->snapshot();
        const auto file = exportAll (general, c.scope);

        // Overwrites just the presets that the export read. Without this the memory would match
        // the snapshot even if the import wrote nothing.
        for (int i : banks->reads)
            banks->setPreset (i, { 0x01, 0x02, 0x03 });
        import (general, file);
        EXPECT_EQ (banks->snapshot(), before);
        EXPECT_EQ ((int) banks->writes.size(), c.presets);
        EXPECT_EQ (lastBoxTitle(), "Success");
        EXPECT_EQ (lastBoxText(), "Import successfully!");
        EXPECT_FALSE (general.presetImportRunning);
        // Progress must return to zero, as must the running flag, or the program would still look
        // busy after the import.
        EXPECT_EQ (core->busyProgress, 0.0);
        expectKeepAlive();
    }
}

TEST_F (PresetExportImportTest, AnImportWritesFromTheChosenPositionOneMessagePerAcknowledgement)
{
    auto& general = connectTo ("KEM 350");
    // Presets 7, 8 and 9 are to land on 105, 106 and 107: the chosen position replaces the one
    // stored in each message.
    const auto file = fileOf ({ 7, 8, 9 });
    selectPreset (1, 5);
    general.presetTransferScope = 0;
    // The instrument stays silent from the first write on, which holds the import at its first
    // preset.
    banks->stopAcknowledgingAfter (1);
    import (general, file);

    const auto writes = receivedWith (0x78);
    ASSERT_EQ (writes.size(), 1u) << "the next preset waits for the acknowledgement";
    // The index travels as two 7-bit bytes, low part first: 105 is below 128, so it gives 105 and
    // 0.
    EXPECT_EQ (writes[0][9], 105);
    EXPECT_EQ (writes[0][10], 0);
    EXPECT_TRUE (general.presetImportRunning);

    general.importPreset();
    EXPECT_EQ (files.requests.size(), 1u) << "no second dialog while an import runs";

    // Positions written and the data of each preset, unchanged.
    banks->stopAcknowledgingAfter (-1);
    // Supplies by hand the acknowledgement that was held back for preset 105. The two writes after
    // it are answered by the instrument again.
    synth->send (synth->frame (0x01, { 0x00, 0x00 }));
    rig.settle();
    EXPECT_EQ (banks->writes, (std::vector<int> { 105, 106, 107 }));
    EXPECT_EQ (banks->preset (107), banks->preset (9));
    EXPECT_EQ (lastBoxText(), "Import successfully!");
}

TEST_F (PresetExportImportTest, ARefusedOrUnansweredPresetEndsTheImportWithItsReport)
{
    // The number in refused or silentFrom counts writes from 1, and 0 leaves that fault out. With
    // 2, one preset is stored and the second fails.
    const struct
    {
        const char* what;
        int refused, silentFrom;
        const char* text;
    } cases[] = {
        { "refused", 2, 0, "The device refused preset 2 of 3; 1 presets were imported." },
        { "unanswered", 0, 2, "The device did not acknowledge preset 2 of 3; 1 presets were imported." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& general = connectTo ("KEM 350");
        general.presetTransferScope = 2;
        if (c.refused > 0)
            banks->refuseWrite (c.refused);
        if (c.silentFrom > 0)
            banks->stopAcknowledgingAfter (c.silentFrom);
        import (general, fileOf ({ 4, 5, 6 }));

        // One millisecond before the limit only the unanswered import is still running; a refusal
        // ends it at once. The next millisecond must end the other.
        rig.advance (PresetImportRun::ackWaitMs - 1);
        EXPECT_EQ (general.presetImportRunning, c.silentFrom > 0);
        rig.advance (1);
        EXPECT_FALSE (general.presetImportRunning);
        // The stored preset and the failed one. The third is never sent, as the import does not
        // skip over a failure.
        EXPECT_EQ (banks->writes.size(), 2u) << "nothing after the failed preset";
        EXPECT_EQ (lastBoxTitle(), "Import Failed");
        EXPECT_EQ (lastBoxText(), c.text);
        EXPECT_EQ (core->busyProgress, 0.0);
    }
}

TEST_F (PresetExportImportTest, AFileThatIsNotOnlyPresetsOfTheModelIsRefusedWhole)
{
    auto presetOf = [] (int m2, int index)
    {
        // A well-formed message of 16 bytes: the index stands at positions 9 and 10, the data at
        // 11 to 14. Index 399 would become 0F and 03.
        return Bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, (juce::uint8) m2, 0x00, 0x78, (juce::uint8) (index & 0x7F),
                       (juce::uint8) (index >> 7), 0x11, 0x22, 0x33, 0x44, 0xF7 };
    };
    auto preset = [&] (int index) { return presetOf (0x40, index); };
    auto with = [] (Bytes bytes, int position, int value)
    {
        // The array comes in by value, so calls can be nested and the original preset stays as it
        // was.
        bytes.set (position, (juce::uint8) value);
        return bytes;
    };
    auto join = [] (Bytes a, const Bytes& b)
    {
        a.addArray (b);
        return a;
    };
    const Bytes factoryReset { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x7D, 0x00, 0x00, 0x00, 0xF7 };
    Bytes unclosed = preset (1);
    unclosed.removeLast();

    // Content is judged before the count: the row with bytes between two presets gets the content
    // message, although two presets would not fit either. The settings block row carries index 3 *
    // 128 + 126 = 510, beyond the last preset 399.
    const struct
    {
        const char* what;
        const char* model;
        Bytes file;
        const char* text;
    } cases[] = {
        { "another maker", "KEM 350", with (preset (1), 2, 0x3C), "Incorrect file content." },
        { "another model", "KEM 350", with (preset (1), 6, 0x41), "Incorrect file content." },
        { "another command among presets", "KEM 350", join (preset (1), factoryReset), "Incorrect file content." },
        { "the settings block", "KEM 350", with (with (preset (1), 9, 0x7E), 10, 0x03), "Incorrect file content." },
        { "bytes between messages", "KEM 350", join (join (preset (1), { 0x90, 0x40 }), preset (2)), "Incorrect file content." },
        { "a message without its end", "KEM 350", join (preset (1), unclosed), "Incorrect file content." },
        { "a byte above 7F inside", "KEM 350", with (preset (1), 14, 0x90), "Incorrect file content." },
        { "too short", "KEM 350", Bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x78, 0x01, 0x00, 0xF7 }, "Incorrect file content." },
        { "more presets than places", "KEM 350", join (preset (1), preset (2)), "The file holds 2 presets; only 1 fit from the chosen position." },
        { "two presets for one", "YF-35", join (presetOf (0x41, 1), presetOf (0x41, 2)), "The file holds 2 presets; only 1 fit from the chosen position." },
        { "an empty file", "KEM 350", Bytes(), "The file is empty." },
        { "an empty file for one", "YF-35", Bytes(), "The file is empty." },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& general = connectTo (c.model);
        // From the last place only one preset fits. A file with a single preset therefore passes
        // the count, and its content alone must cause the refusal.
        selectPreset (3, 99); // KEM 350 preset 399, the last one
        if (juce::String (c.model) == "YF-35")
            selectPreset (0, 1);
        general.presetTransferScope = 0;
        import (general, c.file);
        // The files with a good first preset matter here: it must not be written before the rest
        // has been checked.
        EXPECT_TRUE (receivedWith (0x78).empty());
        EXPECT_TRUE (receivedWith (0x7D).empty());
        EXPECT_EQ (lastBoxTitle(), "Warning");
        EXPECT_EQ (lastBoxText(), c.text);
        EXPECT_FALSE (general.presetImportRunning);
    }
}

TEST_F (PresetExportImportTest, AYf35ImportThatCannotBeSentIsNotReportedAsDone)
{
    auto& general = connectTo ("YF-35");
    selectPreset (3, 7);
    dialogs.requests.clear();
    general.importPreset();
    // The output disappears after the dialog has opened and before the file is chosen, which is
    // why the import helper cannot be used.
    core->midiOutput.reset();
    choose (fileOf ({ 1 }));
    EXPECT_EQ (lastBoxTitle(), "Import Failed");
    EXPECT_EQ (lastBoxText(), "The preset could not be sent to the device.");
}

TEST_F (PresetExportImportTest, AYf35ImportWritesTheCurrentPresetsIndex)
{
    auto& general = connectTo ("YF-35");
    selectPreset (3, 7);
    import (general, fileOf ({ 1 }));
    const auto writes = receivedWith (0x78);
    ASSERT_EQ (writes.size(), 1u);
    // Bank 3, number 7 is index 3 * 20 + 7 = 67, or 43 in hex. The file came from preset 1, so its
    // own index must have been replaced.
    EXPECT_EQ (writes[0][9], 0x43);
    EXPECT_EQ (writes[0][10], 0x00);
    EXPECT_EQ (banks->preset (67), banks->preset (1));
    EXPECT_EQ (lastBoxText(), "Import successfully!");

    // Without the current preset nothing is sent, and the user is told why before choosing a file.
    general.values.clear();
    dialogs.requests.clear();
    general.importPreset();
    rig.settle();
    EXPECT_FALSE (files.isOpen());
    // Still the one write of the first import.
    EXPECT_EQ (receivedWith (0x78).size(), 1u);
    EXPECT_EQ (lastBoxTitle(), "Warning");
    EXPECT_EQ (lastBoxText(), "The YF-35 has not reported its current preset yet. Open this page again to read it from the device, then try again.");
}

TEST_F (PresetExportImportTest, WithoutTheCurrentPresetATransferSaysWhyAndSendsNothing)
{
    using Operation = void (GeneralController::*)();
    // Scopes 0 and 1 both start from the current preset, so neither can work while it is unknown.
    const struct
    {
        const char* model;
        int scope;
        Operation operation;
    } cases[] = {
        { "YF-35", 0, &GeneralController::exportPreset },
        { "YF-35", 0, &GeneralController::importPreset },
        { "KEM 350", 0, &GeneralController::exportPreset },
        { "KEM 350", 1, &GeneralController::exportPreset },
        { "KEM 350", 0, &GeneralController::importPreset },
        { "KEM 350", 1, &GeneralController::importPreset },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " scope " + juce::String (c.scope)
                      + (c.operation == &GeneralController::exportPreset ? " export" : " import"));
        auto& general = connectTo (c.model);
        // The device has sent no settings, so its current preset is not known.
        general.values.clear();
        general.presetTransferScope = c.scope;
        dialogs.requests.clear();
        (general.*c.operation)();
        rig.settle();
        EXPECT_FALSE (files.isOpen());
        // Both commands are checked because the table mixes exports and imports.
        EXPECT_TRUE (receivedWith (0x77).empty());
        EXPECT_TRUE (receivedWith (0x78).empty());
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (lastBoxTitle(), "Warning");
        EXPECT_EQ (lastBoxText(), "The " + juce::String (c.model) + " has not reported its current preset yet. "
                                  "Open this page again to read it from the device, then try again.");
    }
}
