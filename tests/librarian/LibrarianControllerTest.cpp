/*
 * Checks single steps of the librarian controller: slot tags, file names, start tables, failure
 * reports, export endings and pacing. Most tests set its state fields by hand, call one method,
 * then look at the fields, the recorded dialogs or the completion's arguments. The fixture's own
 * librarian is separate from core->librarianController, which the last test uses once a simulated
 * instrument is connected.
 */
#include "librarian/LibrarianController.h"

#include "support/SimulatedCoreFixture.h"
#include "update/UpdateController.h"

TEST (LibrarianNames, SlotTagsAndFileNames)
{
    // Four banks of 128, numbered from 1 within the bank: slot 134 is 128 + 6, so bank B and
    // number 007.
    const std::pair<int, const char*> userTags[] = { { 0, "A001" }, { 127, "A128" }, { 128, "B001" }, { 134, "B007" }, { 511, "D128" } };
    for (auto [slot, tag] : userTags)
        EXPECT_EQ (LibrarianController::formatSlotTag (slot), tag);

    // Each of the nine special characters becomes one underscore, while the space stays.
    EXPECT_EQ (LibrarianController::sanitizeForFilename ("a\\b/c:d*e?f\"g<h>i|j k"), "a_b_c_d_e_f_g_h_i_j k");
}

class LibrarianControllerTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        // The model description is written before load(), so that it is there to be read.
        writeModel ("yf35", R"({"devices":[{"devicename":"YF-35","protocol":5,"modelid":["00","01","41"]}],
                                "functions":[{"name":"Librarian_YF35"},{"name":"Update"}]})");
        load();
    }

    LibrarianController librarian;
};

TEST_F (LibrarianControllerTest, StartsWithTheTagTablesAndTheFactoryNames)
{
    ASSERT_EQ (librarian.slotTagsKEM27.size(), 512);
    // These tags count from 0, unlike formatSlotTag(): slot 130 is "B002" here but would be "B003"
    // there. Mixing the two shifts a slot by one.
    EXPECT_EQ (librarian.slotTagsKEM27[0], "A000");
    EXPECT_EQ (librarian.slotTagsKEM27[130], "B002");
    EXPECT_EQ (librarian.slotTagsKEM27[511], "D127");
    EXPECT_EQ (librarian.slotTagsQVLO, librarian.slotTagsKEM27);
    EXPECT_EQ (librarian.patchDataKEM27.size(), 512);
    EXPECT_EQ (librarian.sequenceDataKEM27.size(), 512);
    EXPECT_EQ (librarian.patchDataQVLO.size(), 512);

    ASSERT_EQ (librarian.yf35PatchNames.size(), 400);
    // The four checks hold the edges of the named range: 20 and 69 carry factory names, their
    // neighbours 19 and 70 are empty.
    EXPECT_TRUE (librarian.yf35PatchNames[19].isEmpty());
    EXPECT_EQ (librarian.yf35PatchNames[20], "CosmicDawn");
    EXPECT_EQ (librarian.yf35PatchNames[69], "ZeroG");
    EXPECT_TRUE (librarian.yf35PatchNames[70].isEmpty());
    EXPECT_EQ (librarian.namesBank, -1);
    EXPECT_EQ (librarian.renameSlot, -1);
}

TEST_F (LibrarianControllerTest, FailedBanksAreReportedOnce)
{
    // With no failed bank the report stays silent.
    librarian.reportFailedPatchNamesLoad();
    EXPECT_TRUE (dialogs.requests.empty());

    const std::pair<juce::StringArray, const char*> cases[] = {
        { { "B" }, "bank B, even" },
        { { "A", "C" }, "banks A, C, even" },
    };
    for (auto& [banks, expected] : cases)
    {
        dialogs.requests.clear();
        librarian.failedNameBanks = banks;
        librarian.reportFailedPatchNamesLoad();
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Some Patch Names Were Not Loaded");
        EXPECT_TRUE (dialogs.requests[0].text.contains (expected)) << dialogs.requests[0].text;
        // This start fits both cases, as "banks" begins with "bank"; the singular and plural are
        // told apart by the expected text above.
        EXPECT_TRUE (dialogs.requests[0].text.startsWith ("The device didn't respond in time while reading patch names for bank"));
        // The report empties the list, so a second call has nothing to repeat, and each case here
        // has to fill it again.
        EXPECT_TRUE (librarian.failedNameBanks.isEmpty());
        EXPECT_TRUE (librarian.operationFailed);
    }
}

TEST_F (LibrarianControllerTest, ExportsEndWithTheirCompletion)
{
    std::vector<std::pair<bool, juce::String>> results;
    auto completion = [&] (bool success, juce::String message) { results.emplace_back (success, message); };

    // A single-file export stops at its first failed slot.
    librarian.busy = true;
    // Sets up an export in mid-flight: two slots queued, one record gathered and a read active.
    // The failure has to undo all of it, or the next export would start with leftovers.
    librarian.exportCompletion = completion;
    librarian.exportQueue = { 3, 4 };
    librarian.exportRecords.add ({});
    librarian.exportReadActive = true;
    librarian.failCurrentExportIndex ("The device didn't respond in time.", false);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0], std::make_pair (false, juce::String ("The device didn't respond in time.")));
    EXPECT_FALSE (librarian.busy);
    EXPECT_FALSE (librarian.exportReadActive);
    EXPECT_TRUE (librarian.exportQueue.isEmpty());
    EXPECT_TRUE (librarian.exportRecords.isEmpty());
    // The completion is dropped once it has been called, so the same export cannot report its end
    // twice.
    EXPECT_FALSE (librarian.exportCompletion);

    // One file per preset goes on and reports the count at the end.
    results.clear();
    librarian.exportIndividually = true;
    librarian.exportCompletion = completion;
    librarian.exportTotal = 2;
    // One slot is still queued, so the first failure only plans the next step. With the queue
    // emptied, the second failure ends the export, and both are counted against exportTotal: "2 of
    // 2".
    librarian.exportQueue = { 9 };
    librarian.failCurrentExportIndex ("lost", false);
    EXPECT_TRUE (librarian.exportAdvancePending);
    EXPECT_TRUE (results.empty());
    librarian.exportQueue.clear();
    librarian.failCurrentExportIndex ("lost", false);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0], std::make_pair (false, juce::String ("2 of 2 preset(s) could not be exported.")));

    // A single file that cannot be written says where.
    results.clear();
    librarian.exportIndividually = false;
    librarian.exportCompletion = completion;
    librarian.exportFile = temp.file ("bank.vmpreset");
    librarian.writeExportRecords();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_FALSE (results[0].first);
    EXPECT_EQ (results[0].second, "Could not write \"" + temp.file ("bank.vmpreset").getFullPathName() + "\".");
    // Progress and text are reset after a failed write too, so no busy display stays behind.
    EXPECT_EQ (core->busyProgress, 0.0);
    EXPECT_TRUE (core->busyText.isEmpty());
}

TEST_F (LibrarianControllerTest, ExportPaceFollowsTheKem27Firmware)
{
    // Without an update controller to ask for a firmware version, the slow pace applies.
    EXPECT_EQ (librarian.exportPaceMs(), 100);

    writeModel ("kem27", R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"]}],
                             "functions":[{"name":"Librarian"},{"name":"Update"}]})");
    load();
    core->currentDeviceName = "Kem 27";
    core->updateController = std::make_unique<UpdateController> (*core->findFunction ("Kem 27", "Update"));
    // The update controller exists now, but no version has been set, so the pace stays slow.
    EXPECT_EQ (librarian.exportPaceMs(), 100);
    // The step lies at 0.4.0. Version 1.0.0 has a smaller second number than 0.4.0 and is still
    // fast, so the first number has to be compared first.
    const std::pair<UpdateController::Version, int> versions[] = { { { 0, 3, 9 }, 100 }, { { 0, 4, 0 }, 1 }, { { 1, 0, 0 }, 1 } };
    for (auto [version, pace] : versions)
    {
        core->updateController->setFirmwareVersionCode (0, version[0], version[1], version[2]);
        EXPECT_EQ (librarian.exportPaceMs(), pace);
    }
}

TEST_F (LibrarianControllerTest, Yf35NameReadAsksForEachNameUntil400)
{
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("YF-35"));
    ASSERT_TRUE (connect());
    auto& connected = *core->librarianController;
    // Drops the messages exchanged while connecting, so that the count below covers only the name
    // request.
    synth.received.clear();

    connected.yf35NameIndex = 5;
    // The handler is called without data; it still asks for the name at the current index, here 5,
    // and moves the index on to 6.
    connected.onReceivedPresetNameYF35 (nullptr, 0);
    rig.settle();
    ASSERT_EQ (synth.received.size(), 1u);
    const auto& request = synth.received[0];
    EXPECT_EQ (std::vector<int> (request.getRawData(), request.getRawData() + request.getRawDataSize()),
               (std::vector<int> { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x6E, 0x05, 0x00, 0xF7 }));
    EXPECT_EQ (connected.yf35NameIndex, 6);
    EXPECT_TRUE (connected.yf35NameReadActive);

    // The names have indexes 0 to 399, so 400 means that the last one was asked for. The read then
    // ends, with the index back at 0 and the timer stopped.
    connected.yf35NameIndex = 400;
    connected.onReceivedPresetNameYF35 (nullptr, 0);
    EXPECT_EQ (connected.yf35NameIndex, 0);
    EXPECT_FALSE (connected.yf35NameReadActive);
    EXPECT_FALSE (connected.isTimerRunning());
}
