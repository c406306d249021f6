/*
 * Checks the arrangement page, where samples are dragged onto bank entries and bank entries onto
 * slots. The tests mostly fill the controller's tables by hand, let the list models build single
 * cells, drop a made-up drag description on them and then compare the controller's tables with the
 * messages the simulated instrument received. A slot points to a bank entry and the entry to a
 * sample, so a slot's text depends on both tables. The last test lets a simulated sample memory
 * supply the tables through real requests.
 */
#include "samples/SampleController.h"
#include "samples/SampleSubPanel03_V2.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedSampleMemory.h"
#include "widgets/SampleInfoCell.h"

namespace
{
// The name has to match the one open() looks the device up by. Name and third byte together let a
// test choose between models that treat the toms differently.
juce::String drumJson (const char* name, const char* thirdByte)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":3,"modelid":["00","01",")" + thirdByte
         + R"("],"type":0}],"functions":[{"name":"Sample","type":1}]})";
}

juce::var infoNamed (const juce::String& name)
{
    auto* info = new juce::DynamicObject();
    info->setProperty ("name", name);
    return juce::var (info);
}

// Builds the same shape that dragDescription() returns: type "1" goes with the key "sampaleNumber"
// and type "2" with "sampaleIndex". The keys have to keep this spelling, as the cells read and
// write them so.
juce::var dragOf (const char* type, const char* key, int value)
{
    auto* description = new juce::DynamicObject();
    description->setProperty ("type", type);
    description->setProperty (key, value);
    return juce::var (description);
}
} // namespace

/** The arrangement page on a drum machine's real controller, its tables filled as a bank reply
    fills them. */
class SlotArrangementPageTest : public SimulatedCoreFixture
{
protected:
    // Takes the place of a SetUp, because each test picks its own model. The received messages are
    // cleared last, so that a test counts from zero.
    void open (const char* name, const char* thirdByte)
    {
        writeModel ("drum", drumJson (name, thirdByte));
        load();
        drum = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        ASSERT_TRUE (connect());
        page = std::make_unique<SampleSubPanel03_V2>();
        page->setSize (720, 580);
        fillBank();
        drum->received.clear();
    }

    void TearDown() override
    {
        page.reset();
        drum.reset();
        SimulatedCoreFixture::TearDown();
    }

    SampleController& controller() { return *core->sampleController; }

    void fillBank()
    {
        auto& c = controller();
        // Set directly, without setCurrentState, because the tables are filled right here. The
        // last test goes through setCurrentState(2) to have the instrument supply them.
        c.currentState = 2;
        c.sampleInfos = { infoNamed ("ZERO"), infoNamed ("KICK"), infoNamed ("SNARE"), infoNamed ("") };
        c.bankData.clearQuick();
        // The layout is 16 bytes for each slot, 128 entries of 2 bytes and a name of 16 bytes.
        // With 16 slots that makes 256 + 256 + 16 = 528 bytes: entries from 256, the name from
        // 512.
        c.bankData.insertMultiple (0, 0, c.slotCount * 16 + 272);
        c.bankSampleTable.clearQuick();
        // Entry i holds sample i % 4, so entry 6 holds sample 2 (SNARE) and entry 3 the sample
        // without a name.
        for (int i = 0; i < 128; ++i)
            c.bankSampleTable.add (i % 4);
        c.bankSampleNumbers.clearQuick();
        for (int s = 0; s < c.slotCount; ++s)
            c.bankSampleNumbers.add (s % 3);
        c.currentBank = 2;
        c.bankNames.set (2, "Bank Three");
        c.sendChangeMessage();
        rig.settle();
    }

    // Passing no existing component makes the model create one, which the caller then owns. The
    // cast relies on column 1 of each model being a SampleInfoCell.
    std::unique_ptr<SampleInfoCell> cell (SampleInfoTableListBoxModel& model, int row)
    {
        return std::unique_ptr<SampleInfoCell> (static_cast<SampleInfoCell*> (model.refreshComponentForCell (row, 1, false, nullptr)));
    }

    static juce::DragAndDropTarget::SourceDetails drop (const juce::var& description)
    {
        return { description, nullptr, {} };
    }

    std::unique_ptr<SimulatedInstrument> drum;
    std::unique_ptr<SampleSubPanel03_V2> page;
};

TEST_F (SlotArrangementPageTest, TheListsFollowTheController)
{
    open ("QDR", "28");
    EXPECT_EQ (page->allSamplesHeader->count, 4);
    EXPECT_EQ (page->bankHeader->count, 128);
    EXPECT_EQ (page->arrangedHeader->count, -1) << "the slots carry no badge";
    EXPECT_EQ (page->arrangedModel.getNumRows(), 16);
    EXPECT_EQ (cell (page->allSamplesModel, 1)->text, "1:KICK");
    // Entry 0 points to sample 0 and reads "0FF" although that sample is called ZERO, so 0 is
    // shown as off. Entry 3 points to the sample with an empty name and reads "---".
    EXPECT_EQ (cell (page->bankModel, 0)->text, "000 : 0FF");
    EXPECT_EQ (cell (page->bankModel, 3)->text, "003 : ---");
    EXPECT_EQ (cell (page->bankModel, 6)->text, "006 : SNARE");
    const auto slot = cell (page->arrangedModel, 1);
    // This is the slot's own name, not the sample SNARE. Its sample comes through both tables:
    // slot 1 has entry 1, and entry 1 has sample 1, KICK.
    EXPECT_EQ (slot->text, "SNARE:");
    EXPECT_EQ (slot->secondText, "KICK");
    ASSERT_NE (slot->secondLabel, nullptr);

    EXPECT_EQ (page->bankSelector->getNumItems(), 16);
    EXPECT_EQ (page->bankSelector->getSelectedItemIndex(), 2);
    EXPECT_EQ (page->bankNameEditor.getText(), "Bank Three");
    EXPECT_TRUE (page->exportButton.isEnabled());
    EXPECT_TRUE (page->importButton.isEnabled());
}

TEST_F (SlotArrangementPageTest, TheButtonsWaitForTheLibrarianStateWithoutBackupOrRestore)
{
    writeModel ("drum", drumJson ("QDR", "28"));
    load();
    drum = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("QDR"));
    ASSERT_TRUE (connect());
    // Built without fillBank(), which would already set the state that enables the buttons.
    page = std::make_unique<SampleSubPanel03_V2>();
    EXPECT_FALSE (page->exportButton.isEnabled());
    controller().currentState = 2;
    controller().backupRunning = true;
    controller().sendChangeMessage();
    rig.settle();
    EXPECT_FALSE (page->exportButton.isEnabled());
    controller().backupRunning = false;
    controller().sendChangeMessage();
    rig.settle();
    EXPECT_TRUE (page->exportButton.isEnabled());
}

TEST_F (SlotArrangementPageTest, ASampleDroppedOnABankEntryIsWrittenAndSent)
{
    open ("QDR", "28");
    auto entry = cell (page->bankModel, 5);
    entry->itemDropped (drop (dragOf ("1", "sampaleNumber", 2)));
    EXPECT_EQ (controller().bankSampleTable[5], 2);
    // The 16 slots of 16 bytes come first, then 2 bytes for each entry, so entry 5 starts at 256 +
    // 10.
    EXPECT_EQ (controller().bankData[16 * 16 + 10], 2);
    EXPECT_TRUE (controller().awaitingStatus);
    EXPECT_EQ (drum->countReceived (0x78), 1);

    controller().awaitingStatus = false;
    // With four samples, 4 is the first number out of range. The third drag is a bank entry
    // dropped on its own list, and the last is plain text without properties.
    const juce::var refused[] = { dragOf ("1", "sampaleNumber", 4), dragOf ("1", "sampaleNumber", -1), dragOf ("2", "sampaleIndex", 1),
                                  juce::var ("1") };
    for (const auto& description : refused)
        entry->itemDropped (drop (description));
    EXPECT_EQ (drum->countReceived (0x78), 1) << "nothing outside the lists, and no other kind of drag, is sent";
    EXPECT_FALSE (controller().awaitingStatus) << "a drop that sends nothing waits for no status";

    cell (page->allSamplesModel, 1)->itemDropped (drop (dragOf ("2", "sampaleIndex", 1)));
    EXPECT_EQ (drum->countReceived (0x78), 1) << "the sample list takes no drops";
}

TEST_F (SlotArrangementPageTest, ABankEntryDroppedOnATomOfTheGroupedModelSetsAllThreeToms)
{
    open ("QDR", "28");
    cell (page->arrangedModel, 6)->itemDropped (drop (dragOf ("2", "sampaleIndex", 9)));
    // One message for each tom. A drop on slot 6 also sets slots 5 and 7, while slot 4 keeps its 4
    // % 3 = 1.
    EXPECT_EQ (drum->countReceived (0x78), 3);
    for (int s : { 5, 6, 7 })
        EXPECT_EQ (controller().bankSampleNumbers[s], 9) << s;
    EXPECT_EQ (controller().bankSampleNumbers[4], 1);
}

TEST_F (SlotArrangementPageTest, ABankEntryDroppedOnASlotOfAnotherModelSetsThatSlot)
{
    open ("VX DRUM", "53");
    cell (page->arrangedModel, 6)->itemDropped (drop (dragOf ("2", "sampaleIndex", 9)));
    EXPECT_EQ (drum->countReceived (0x78), 1);
    EXPECT_EQ (controller().bankSampleNumbers[6], 9);
    // The neighbour keeps its 5 % 3 = 2, so on this model the toms are not tied together.
    EXPECT_EQ (controller().bankSampleNumbers[5], 2);
}

TEST_F (SlotArrangementPageTest, DragsCarryTheRowOfTheirList)
{
    open ("QDR", "28");
    const auto sample = cell (page->allSamplesModel, 3)->dragDescription();
    EXPECT_EQ (sample["type"].toString(), "1");
    EXPECT_EQ ((int) sample["sampaleNumber"], 3);
    const auto entry = cell (page->bankModel, 127)->dragDescription();
    EXPECT_EQ (entry["type"].toString(), "2");
    EXPECT_EQ ((int) entry["sampaleIndex"], 127);
    EXPECT_TRUE (cell (page->arrangedModel, 0)->dragDescription().isVoid()) << "slots start no drag";

    auto beyond = cell (page->bankModel, 0);
    // The table ends at row 127, so 128 is the first row beyond it.
    beyond->row = 128;
    EXPECT_TRUE (beyond->dragDescription().isVoid()) << "an entry beyond the table starts no drag";
}

TEST_F (SlotArrangementPageTest, ChoosingABankAsksForIt)
{
    open ("QDR", "28");
    // The synchronous notification runs the page's handler inside this call, so currentBank can be
    // read before settling. The request itself is looked for only afterwards.
    page->bankSelector->setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (controller().currentBank, 4);
    rig.settle();
    ASSERT_GE (drum->countReceived (0x77), 1);
    const auto& request = drum->received.back();
    ASSERT_EQ (request.getRawDataSize(), 11);
    EXPECT_EQ (request.getRawData()[9], 0x44);
}

TEST_F (SlotArrangementPageTest, AStoredBankNameIsCutPaddedAndSent)
{
    open ("QDR", "28");
    // Names have 16 characters: the first one is cut from 20, and "Kit" gets 13 spaces. The editor
    // shows the name without the padding, while the controller and the instrument's data hold it
    // padded.
    const struct { const char* typed; const char* shown; const char* stored; } cases[] = {
        { "Twenty characters!!!", "Twenty character", "Twenty character" },
        { "Kit", "Kit", "Kit             " },
    };
    for (const auto& c : cases)
    {
        drum->received.clear();
        page->bankNameEditor.setText (c.typed, true);
        page->storeBankName();
        EXPECT_EQ (page->bankNameEditor.getText(), c.shown);
        EXPECT_EQ (controller().bankNames[2], c.stored);
        const auto& data = controller().bankData;
        juce::String tail;
        // The name fills the last 16 bytes of the bank data, whatever the number of slots before
        // it.
        for (int i = data.size() - 16; i < data.size(); ++i)
            tail += juce::String::charToString ((juce::juce_wchar) data[i]);
        EXPECT_EQ (tail, c.stored);
        EXPECT_EQ (drum->countReceived (0x78), 1);
        EXPECT_TRUE (controller().awaitingStatus);
    }
}

TEST_F (SlotArrangementPageTest, ExportIsRefusedInDemoAndWhileABackupRuns)
{
    open ("QDR", "28");
    controller().backupRunning = true;
    dialogs.requests.clear();
    page->exportBank();
    EXPECT_FALSE (controller().bankExportRunning);
    EXPECT_EQ (drum->countReceived (0x77), 0);
    ASSERT_EQ (dialogs.requests.size(), 1u) << "it says why not";
    EXPECT_EQ (dialogs.requests[0].title, "Please wait");
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Another transfer with the device is running.")) << dialogs.requests[0].text;
    controller().backupRunning = false;
    page->exportBank();
    EXPECT_TRUE (controller().bankExportRunning);
    rig.settle();
    EXPECT_EQ (drum->countReceived (0x77), 1);

    // The page goes before the switch to the demo device, and a new one is built on the controller
    // in place after it.
    page.reset();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("QDR"));
    page = std::make_unique<SampleSubPanel03_V2>();
    dialogs.requests.clear();
    page->exportBank();
    page->importBank();
    ASSERT_EQ (dialogs.requests.size(), 2u);
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Sample bank export needs a connected "));
    EXPECT_TRUE (dialogs.requests[1].text.startsWith ("Sample bank import needs a connected "));
    EXPECT_FALSE (controller().bankExportRunning);
}

TEST_F (SlotArrangementPageTest, APageGoneBeforeItsControllerHearsNoMore)
{
    open ("QDR", "28");
    page.reset();
    controller().sendChangeMessage();
    rig.settle(); // listeners left behind (the page or its three models) would be called here
    SUCCEED();
}

TEST_F (SlotArrangementPageTest, TheInstrumentsTablesFillTheListsAndADropIsReadBack)
{
    open ("QDR", "28");
    SimulatedSampleMemory memory (*drum, 16, controller().slotCount);
    memory.samples = { { "KICK", 16, 4096 }, { "SNARE", 16, 2048 }, { "CLAP", 8, 1024 } };
    std::vector<int> numbers ((size_t) controller().slotCount, 1);
    // Each slot points to entry 1 at first, so the 2 written by the drop below stands out.
    memory.banks[0] = memory.makeTable (numbers, "Factory");
    controller().currentBank = 0;
    controller().setCurrentState (2);
    rig.settle();
    rig.advance (2100); // the silence after the sample infos asks for the bank
    // fillBank() had put four samples in the list, so a count of 3 shows that the instrument's own
    // tables have replaced them.
    EXPECT_EQ (page->allSamplesHeader->count, 3);
    EXPECT_EQ (page->bankHeader->count, 128);
    EXPECT_EQ (page->bankNameEditor.getText().trimEnd(), "Factory");
    EXPECT_TRUE (page->exportButton.isEnabled());

    // Counted before the drop, because filling the page has already read the bank.
    const int bankReads = memory.requests (0x40);
    cell (page->arrangedModel, 0)->itemDropped (drop (dragOf ("2", "sampaleIndex", 2)));
    rig.settle();
    ASSERT_EQ (memory.bankWrites.size(), 1u);
    // The write is unpacked from the form it was sent in before single bytes are compared.
    const auto written = SimulatedSampleMemory::unpack (memory.bankWrites[0]);
    EXPECT_EQ (written[6], 2) << "slot 0's number, low byte first";
    EXPECT_EQ (written[7], 0);
    EXPECT_EQ (memory.requests (0x40), bankReads + 1) << "the status of the store reads the bank again";
}
