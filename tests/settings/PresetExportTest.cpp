/*
 * Exports presets from a simulated instrument and checks the read requests it received, the bytes
 * of the saved file and the closing message box. A test connects with connectTo(), selects a
 * preset and scope, starts exportPreset(), and lets simulated time pass with rig.settle() or
 * rig.advance() before saveAs() answers the dialog. connectTo() builds a new synth and new banks,
 * so silences and delays must be set after it and read counts start again from zero. Expected
 * files are built from the same banks that answer the reads.
 */
#include "settings/PresetTransferRows.h"

#include "devices/ToolPacking.h"
#include "settings/PresetExportTestFixture.h"

// The YF-35 and KEM 350 preset exports against an instrument that keeps 400 presets: the reads
// each scope sends, the file they give, and what becomes of unanswered and late replies.
class PresetExportTest : public PresetExportTestFixture
{
protected:
    /** The file the instrument's replies for these presets make, in order. */
    Bytes expectedFile (const std::vector<int>& indices) const
    {
        // The replies are joined raw, with no header or separator, so a single comparison catches
        // a preset that is lost, doubled or out of order.
        Bytes file;
        for (int i : indices)
            file.addArray (bytesOf (banks->presetMessage (i)));
        return file;
    }

    static std::vector<int> range (int first, int count)
    {
        std::vector<int> indices;
        for (int i = 0; i < count; ++i)
            indices.push_back (first + i);
        return indices;
    }
};

TEST_F (PresetExportTest, EachScopeReadsItsPresetsAndSavesTheirRepliesInOrder)
{
    // The indices show how bank and number combine: the YF-35 counts 20 presets to a bank (3 * 20
    // + 7 = 67), the KEM 350 counts 100 (1 * 100 + 5 = 105). Scope 1 takes the whole bank and
    // ignores the number, so bank 2 gives 200 to 299. Scope 2 ignores both.
    const struct
    {
        const char* model;
        int m2, scope, bank, number;
        std::vector<int> indices;
    } cases[] = {
        { "YF-35", 0x41, 0, 3, 7, { 67 } },
        { "YF-35", 0x41, 2, 3, 7, { 67 } }, // the YF-35 has one scope
        { "KEM 350", 0x40, 0, 1, 5, { 105 } },
        { "KEM 350", 0x40, 1, 2, 40, range (200, 100) },
        { "KEM 350", 0x40, 2, 0, 0, range (0, 400) },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.model) + " scope " + juce::String (c.scope));
        auto& general = connectTo (c.model);
        selectPreset (c.bank, c.number);
        general.presetTransferScope = c.scope;
        general.exportPreset();
        rig.settle();

        const auto reads = receivedWith (0x77);
        // Must stop the test on a mismatch, since the loop below indexes c.indices by read.
        ASSERT_EQ (reads.size(), c.indices.size());
        for (size_t i = 0; i < reads.size(); ++i)
        {
            // MIDI data bytes stay below 0x80, so the index travels as two 7-bit halves, low half
            // first: 299 becomes 0x2B and 0x02.
            const int index = c.indices[i];
            const Bytes expected { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, (juce::uint8) c.m2, 0x00, 0x77,
                                   (juce::uint8) (index & 0x7F), (juce::uint8) (index >> 7), 0xF7 };
            ASSERT_EQ (reads[i], expected) << "read " << i;
        }
        // Progress stays at 1.0 while the save dialog is open and drops to 0.0 once the file is
        // written, so this check has to come before saveAs().
        EXPECT_EQ (core->busyProgress, 1.0);
        EXPECT_EQ (saveAs ("export.syx"), expectedFile (c.indices));
        EXPECT_EQ (lastBoxTitle(), "Success");
        EXPECT_EQ (lastBoxText(), "Save successfully!");
        EXPECT_EQ (core->busyProgress, 0.0);
        EXPECT_FALSE (general.exporting);
        expectKeepAlive();
    }
}

TEST_F (PresetExportTest, AUnansweredReadIsAskedAgainAndAPresetThatStaysSilentIsReported)
{
    // A read waits 300 ms and is sent at most three times. A reply after 450 ms comes when the
    // read has already been repeated; it still counts, and the preset must not enter the file
    // twice. In the last case the third read leaves about 600 ms after the first and its reply
    // comes near 2600 ms, long after the preset was given up.
    const struct
    {
        const char* what;
        int silentReads;
        int lateMs;
        int readsOfPreset3;
        bool inFile;
    } cases[] = {
        { "answers the second read", 1, 0, 2, true },
        { "answers the third read", 2, 0, 3, true },
        { "never answers", 3, 0, 3, false },
        { "answers late, after its read was sent again", 0, 450, 2, true },
        { "answers later than every read", 2, 2000, 3, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& general = connectTo ("KEM 350");
        selectPreset (0, 0);
        general.presetTransferScope = 1;
        if (c.lateMs > 0)
            banks->delay (3, c.lateMs);
        if (c.silentReads > 0)
            banks->silence (3, c.silentReads);
        general.exportPreset();
        // 3000 ms covers the three waits of 900 ms and also the latest reply, so a late message
        // that wrongly changed the file would show.
        rig.advance (3000, 10);

        EXPECT_EQ (std::count (banks->reads.begin(), banks->reads.end(), 3), c.readsOfPreset3);
        auto indices = range (0, 100);
        if (! c.inFile)
            indices.erase (indices.begin() + 3);
        EXPECT_EQ (saveAs ("export.syx"), expectedFile (indices)) << "each preset once, in order";
        if (c.inFile)
        {
            EXPECT_EQ (lastBoxText(), "Save successfully!");
        }
        else
        {
            EXPECT_EQ (lastBoxTitle(), "Warning");
            EXPECT_EQ (lastBoxText(), "Saved 99 of 100 presets. These presets did not answer: 3.");
        }
    }
}

TEST_F (PresetExportTest, AnInstrumentThatNeverAnswersGivesNoFile)
{
    auto& general = connectTo ("KEM 350");
    selectPreset (1, 5);
    // Bank 1, number 5 is preset 105, and three silences use up all its reads.
    banks->silence (105, 3);
    general.exportPreset();
    // At 899 ms the third wait is still open; one more millisecond ends the export. With nothing
    // collected there is no save dialog, so the busy state has to end here by itself.
    rig.advance (3 * 300 - 1, 10);
    EXPECT_TRUE (general.exporting);
    rig.advance (1);
    EXPECT_FALSE (general.exporting);
    EXPECT_FALSE (files.isOpen());
    EXPECT_EQ (lastBoxTitle(), "Failure");
    EXPECT_EQ (lastBoxText(), "The device did not answer; no preset was saved.");
    EXPECT_EQ (core->busyProgress, 0.0);
}

TEST_F (PresetExportTest, ManyMissingPresetsAreListedShort)
{
    auto& general = connectTo ("KEM 350");
    general.presetTransferScope = 2;
    // Presets 10 to 399 are silent, 390 in all. Each costs three waits of 300 ms, which gives the
    // 390 * 900 below, with 100 ms left for the ten that answer. The message lists the first 20
    // numbers and counts the rest: 390 - 20 = 370.
    for (int i = 10; i < 400; ++i)
        banks->silence (i, 3);
    general.exportPreset();
    rig.advance (390 * 900 + 100, 100);
    saveAs ("export.syx");
    EXPECT_EQ (lastBoxText(), "Saved 10 of 400 presets. These presets did not answer: 10, 11, 12, 13, 14, 15, 16, 17, 18, "
                              "19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 and 370 more.");
}

TEST_F (PresetExportTest, TooFewSettingsOrAnotherExportRunningSendNothing)
{
    auto& general = connectTo ("KEM 350");
    general.values.clear();
    for (int scope : { 0, 1 })
    {
        general.presetTransferScope = scope;
        general.exportPreset();
    }
    // The scope is still 1 from the loop, so bank 9 would begin at preset 900, past the 400 that
    // exist.
    selectPreset (9, 5);
    general.exportPreset();
    rig.settle();
    EXPECT_TRUE (receivedWith (0x77).empty()) << "no settings, or a bank that does not exist";

    selectPreset (0, 1);
    general.presetTransferScope = 0;
    // The unanswered read keeps the first export running when the second call comes. Exactly one
    // read is expected because settle() ends before the 300 ms repeat.
    banks->silence (1, 1);
    general.exportPreset();
    general.exportPreset();
    rig.settle();
    EXPECT_EQ (receivedWith (0x77).size(), 1u);
}

TEST_F (PresetExportTest, TwoExportsInARowWriteTheirOwnPresets)
{
    auto& general = connectTo ("KEM 350");
    selectPreset (0, 1);
    general.exportPreset();
    rig.settle();
    EXPECT_EQ (saveAs ("first.syx"), expectedFile ({ 1 }));
    selectPreset (0, 2);
    general.exportPreset();
    rig.settle();
    // Fails if replies collected for the first export are still held when the second one starts.
    EXPECT_EQ (saveAs ("second.syx"), expectedFile ({ 2 }));
}

TEST_F (PresetExportTest, ACancelledOrFailedSaveWritesNothingAndEndsTheBusyState)
{
    auto& general = connectTo ("YF-35");
    selectPreset (0, 4);
    general.exportPreset();
    rig.settle();
    EXPECT_GT (core->busyProgress, 0.0);
    // An empty File is what a cancelled dialog returns; cancelling ends the busy state without a
    // message box.
    files.answer (juce::File());
    rig.settle();
    EXPECT_EQ (core->busyProgress, 0.0);
    EXPECT_TRUE (dialogs.requests.empty());

    // A folder that is a file cannot take the export.
    const auto blocker = temp.write ("blocker", "not a folder");
    general.exportPreset();
    rig.settle();
    files.answer (blocker.getChildFile ("export.syx"));
    rig.settle();
    EXPECT_EQ (core->busyProgress, 0.0);
    EXPECT_EQ (lastBoxTitle(), "Warning");
    EXPECT_EQ (lastBoxText(), "The file could not be written.");
    EXPECT_TRUE (blocker.existsAsFile());
    // The search is recursive, and the trailing star also finds leftovers such as export.syx.tmp.
    EXPECT_EQ (temp.get().findChildFiles (juce::File::findFiles, true, "*.syx*").size(), 0);
}

TEST_F (PresetExportTest, AKem350ReplyOutsideAnExportNamesTheCurrentPreset)
{
    auto& general = connectTo ("KEM 350");
    const auto block = SimulatedPresetBanks::kem350Block ("Warm Pad\r\n", 3);
    banks->setPreset (42, Zandorvik::Tool::packBulkDumpDataKEM350 (block.begin(), block.size()));
    // No export is running, so the reply sets the current name instead of going into a file; the
    // line end in the block must not become part of the name.
    general.readPresetDataKEM350 (42);
    rig.settle();
    EXPECT_EQ (general.currentPresetName, "Warm Pad");

    // 149 unpacked bytes hold no name: the name stays.
    Bytes shortBlock;
    shortBlock.insertMultiple (0, 0x41, 149);
    banks->setPreset (43, Zandorvik::Tool::packBulkDumpDataKEM350 (shortBlock.begin(), shortBlock.size()));
    general.readPresetDataKEM350 (43);
    rig.settle();
    EXPECT_EQ (general.currentPresetName, "Warm Pad");

    // Only 0 to 399 are read. 400 would still split into valid data bytes (0x10 and 0x03), so the
    // range check is what keeps it from being sent.
    general.readPresetDataKEM350 (400);
    general.readPresetDataKEM350 (-1);
    rig.settle();
    EXPECT_EQ (banks->reads, (std::vector<int> { 42, 43 }));
}

TEST_F (PresetExportTest, DemoModeRefusesEveryPresetTransfer)
{
    for (auto* model : { "YF-35", "KEM 350" })
    {
        SCOPED_TRACE (model);
        connectTo (model);
        // Set after connecting, because connectTo() expects a real connection to succeed. It also
        // empties synth->received, so the last check sees only what the two refused transfers
        // sent.
        core->demoMode = true;
        dialogs.requests.clear();
        PresetTransferRows::exportPresets();
        PresetTransferRows::importPresets();
        rig.settle();
        ASSERT_EQ (dialogs.requests.size(), 2u);
        for (auto& box : dialogs.requests)
            EXPECT_EQ (box.title, "Not available in demo");
        EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Preset export needs a connected " + juce::String (model)));
        EXPECT_TRUE (dialogs.requests[1].text.startsWith ("Preset import needs a connected " + juce::String (model)));
        EXPECT_TRUE (files.requests.empty());
        EXPECT_TRUE (synth->received.empty());
    }
}
