/*
 * Checks how the general controller receives mini presets into a file, sends them from a file, and
 * sends the built-in factory bank. A simulated instrument answers the requests and records the
 * imports with their times, while the test clock is moved by hand, so pauses and time limits can
 * be checked to the millisecond. A receive run goes from the request through the answering
 * messages to a save dialog, and an import from an open dialog through checks of the file to timed
 * messages. The outcome is read from the message boxes, the busy progress and the saved bytes.
 */
#include "settings/GeneralController.h"

#include <BinaryData.h>

#include "support/ConnectedRowFixture.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedPresetDumps.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
// A preset file is its messages back to back with nothing in between, so this gives the expected
// content of a file.
Bytes joined (const std::vector<Bytes>& messages)
{
    Bytes all;
    for (auto& m : messages)
        all.addArray (m);
    return all;
}

juce::MemoryBlock blockOf (const Bytes& bytes)
{
    return { bytes.begin(), (size_t) bytes.size() };
}

// A file that cannot be read gives an empty array, which then fails the comparison with the
// expected bytes.
Bytes fileBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return { static_cast<const juce::uint8*> (data.getData()), (int) data.getSize() };
}

/** The registry of "Test Synth" with a General function holding these extra fields. */
juce::String model (const char* m2, const char* functionFields = "", const char* settings = "")
{
    // The last model byte comes back as byte 6 of the preset messages. The function fields are
    // inserted straight after a value, so they must begin with a comma; the settings go inside the
    // array brackets and must not.
    return juce::String (R"({"devices":[{"devicename":"Test Synth","protocol":3,"modelid":["00","01",")") + m2
           + R"("]}],"functions":[{"name":"General","type":0)" + functionFields + R"(,"settings":[)" + settings + "]}]}";
}

const juce::String onePatternOnly ("This syx file include one pattern only, please select the correct import number.");
const juce::String multiplePatterns ("This syx file include multiple patterns, please select the 'ALL'or'Bulk'.");

/** Counts the factory reset's calls instead of running it. */
class ResetCountingController : public GeneralController
{
public:
    using GeneralController::GeneralController;
    void restoreFactorySettings() override { ++resets; }
    int resets = 0;
};
} // namespace

class MiniPresetTransferTest : public ConnectedRowFixture
{
protected:
    // The dumps attach to the instrument, which exists once connectModel() has run, so the order
    // is fixed. With a count of 10, slots 0 to 9 are single presets and index 10 means all of
    // them.
    GeneralController& open (const juce::String& json, bool pelk = false)
    {
        connectModel (json);
        dumps = std::make_unique<SimulatedPresetDumps> (*instrument, pelk);
        auto& controller = *core->generalController;
        controller.miniPresetCount = 10; // as the row sets it from the registry's "pattern_count"
        return controller;
    }

    // Joins title and text in the order the boxes appeared, so one comparison covers the wording,
    // the number and the order.
    std::vector<juce::String> boxTexts() const
    {
        std::vector<juce::String> texts;
        for (auto& box : dialogs.requests)
            texts.push_back (box.title + ": " + box.text);
        return texts;
    }

    std::vector<Bytes> importedMessages() const
    {
        std::vector<Bytes> messages;
        for (auto& i : dumps->imports)
            messages.push_back (i.message);
        return messages;
    }

    // Times relative to the given start, in milliseconds, show the pauses between messages
    // directly.
    std::vector<double> importTimes (double start) const
    {
        std::vector<double> times;
        for (auto& i : dumps->imports)
            times.push_back (i.time - start);
        return times;
    }

    /** Runs a receive run to its save dialog and saves it into a new file. */
    juce::File saveRun (const juce::String& name)
    {
        // The dialog opens a little after the last message, hence the short advance. The checks
        // are EXPECT and not ASSERT because an ASSERT cannot be used in a function that returns a
        // value. Busy must already have ended while the dialog waits for the user.
        rig.advance (5);
        EXPECT_TRUE (chooser.isOpen());
        EXPECT_EQ (core->busyProgress, 0.0);
        const auto file = temp.file (name);
        chooser.answer (file);
        return file;
    }

    double now() const { return rig.clock.getMillisecondCounter(); }

    RecordingFileChooserSink chooser;
    std::unique_ptr<SimulatedPresetDumps> dumps;
};

TEST_F (MiniPresetTransferTest, OnePresetIsAskedForOnceAndItsMessagesSavedTogether)
{
    auto& controller = open (model ("36"));
    controller.exportIndex = 3;
    controller.requestMiniPreset (true);
    rig.settle();

    ASSERT_EQ (instrument->received.size(), 1u);
    // For a single preset the second byte is 0x01 and the third is the slot, here 3. An all run
    // puts 0x0A in the second byte, as the next test shows.
    EXPECT_EQ (bytesOf (instrument->received[0]), bytesOf (instrument->frame (0x77, { 0x01, 0x01, 0x03 })));
    EXPECT_EQ (core->busyProgress, 2.0) << "busy until the save dialog";
    const auto file = saveRun ("one.syx");

    std::vector<Bytes> expected;
    // A preset is three messages here, numbered 0 to 2; the third argument is the number of the
    // last one.
    for (int m = 0; m < 3; ++m)
        expected.push_back (dumps->miniPresetMessage (0x01, 3, 2, m));
    EXPECT_EQ (fileBytes (file), joined (expected));
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Success: Save successfully!" });
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::InfoIcon);
}

TEST_F (MiniPresetTransferTest, AnAllRunAsksForTheTenPresetsOneAfterTheOther)
{
    auto& controller = open (model ("51"));
    // Equal to the count set in open(), so this selects all presets.
    controller.exportIndex = 10;
    controller.requestMiniPreset (true);
    rig.settle();

    std::vector<Bytes> requests, expected;
    for (int i = 0; i < 10; ++i)
    {
        // All presets are fetched with ten separate requests that differ in their last byte, 0 to
        // 9, and the file holds the 30 answers in that order.
        requests.push_back ({ 0x01, 0x0A, (juce::uint8) i });
        for (int m = 0; m < 3; ++m)
            expected.push_back (dumps->miniPresetMessage (0x0A, i, 2, m));
    }
    EXPECT_EQ (dumps->miniPresetRequests, requests);
    const auto file = saveRun ("all.syx");
    EXPECT_EQ (fileBytes (file), joined (expected));
    // The dialog must open once for the whole run and not after each preset.
    EXPECT_EQ (chooser.requests.size(), 1u);
}

TEST_F (MiniPresetTransferTest, ARunThatStopsIsGivenUpAndTheNextOneStartsAfresh)
{
    auto& controller = open (model ("36"));
    controller.exportIndex = 1;
    // The device falls silent after two of the three messages, so the run cannot complete and has
    // to end by its time limit.
    dumps->goQuietAfter = 2;
    controller.requestMiniPreset (true);
    // Ten milliseconds before the limit there must be no box yet; the next 20 milliseconds pass
    // the limit and bring the warning.
    rig.advance (GeneralController::miniPresetQuietMs - 10, 10);
    EXPECT_TRUE (dialogs.requests.empty());
    rig.advance (20, 10);
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Warning: The device stopped sending the mini presets." });
    EXPECT_EQ (core->busyProgress, 0.0) << "the busy overlay ends";
    EXPECT_FALSE (chooser.isOpen());

    dialogs.requests.clear();
    dumps->goQuietAfter = -1;
    controller.requestMiniPreset (true);
    rig.settle();
    const auto file = saveRun ("again.syx");
    // Had the two messages of the abandoned run still counted, this run would have ended after its
    // first message and saved a mixed file.
    std::vector<Bytes> expected;
    for (int m = 0; m < 3; ++m)
        expected.push_back (dumps->miniPresetMessage (0x01, 1, 2, m));
    EXPECT_EQ (fileBytes (file), joined (expected)) << "completes at the third message of the new run";

    // Messages nobody asked for are not kept.
    const auto unasked = dumps->miniPresetMessage (0x01, 1, 2, 0);
    instrument->send (juce::MidiMessage (unasked.begin(), unasked.size()));
    rig.settle();
    // The buffer still holds the finished run, without the extra message added.
    EXPECT_EQ (controller.saveBuffer, joined (expected));
}

TEST_F (MiniPresetTransferTest, PelkRunsCompleteOneAfterAnother)
{
    auto& controller = open (model ("30"), true);
    controller.exportIndex = 2;
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE (run);
        // A successful run leaves its own box, so the list is emptied to compare the next run
        // alone.
        dialogs.requests.clear();
        controller.requestPelkMiniPreset (false);
        rig.settle();
        const auto file = saveRun ("pelk" + juce::String (run) + ".syx");
        EXPECT_EQ (fileBytes (file), joined ({ dumps->pelkMessage (2, 2, 0), dumps->pelkMessage (2, 2, 1) }));
        EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Success: Save successfully!" });
    }
    // Here the second byte is the export index itself, 2 now and 0x0A for all presets below, while
    // the third stays 0. The ordinary mini preset requests carry the slot in the third byte.
    EXPECT_EQ (dumps->miniPresetRequests.back(), (Bytes { 0x01, 0x02, 0x00 }));

    controller.exportIndex = 10;
    controller.requestPelkMiniPreset (true);
    rig.settle();
    const auto file = saveRun ("pelkAll.syx");
    // Ten presets of two messages make 20, and a single request fetches them all.
    EXPECT_EQ (fileBytes (file).size(), 20 * dumps->pelkMessage (0, 2, 0).size());
    EXPECT_EQ (dumps->miniPresetRequests.back(), (Bytes { 0x01, 0x0A, 0x00 }));
}

TEST_F (MiniPresetTransferTest, AnImportSendsAMessageEvery200msIntoTheChosenSlot)
{
    auto& controller = open (model ("36", R"(,"keepalive":true)"));
    // The keep-alive timer must be running beforehand, or the checks at the end could not show
    // that the import left it alone.
    ASSERT_TRUE (controller.isTimerRunning());
    std::vector<Bytes> preset;
    // The file is written for slot 0, so the later comparison shows whether the import changed it
    // to slot 4.
    for (int m = 0; m < 3; ++m)
        preset.push_back (dumps->miniPresetMessage (0x01, 0, 2, m));
    const auto file = temp.write ("one.syx", blockOf (joined (preset)));

    controller.importIndex = 4;
    controller.importMiniPreset();
    ASSERT_TRUE (chooser.isOpen());
    // Taken before the answer, because the first message leaves as soon as the file is chosen and
    // has to count as time 0.
    const double start = now();
    chooser.answer (file);
    // Three messages leave at 0, 200 and 400 ms and the closing tick comes at 600. At 599 the
    // import is still running, and at 601 it is over.
    rig.advance (599);
    EXPECT_TRUE (controller.miniPresetImportRunning);
    EXPECT_TRUE (dialogs.requests.empty()) << "the end comes on the tick after the last message";
    rig.advance (2);

    EXPECT_EQ (importTimes (start), (std::vector<double> { 0, 200, 400 }));
    // Byte 11 holds the slot; it is the one byte an import changes, and the rest of the message
    // must arrive as it was in the file.
    for (auto& message : preset)
        message.set (11, 4);
    EXPECT_EQ (importedMessages(), preset);
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Success: Import successfully!" });
    EXPECT_FALSE (controller.miniPresetImportRunning);
    EXPECT_EQ (core->busyProgress, 0.0);
    EXPECT_TRUE (controller.isTimerRunning()) << "the keep-alive goes on after the import";
    // The ticks of the import must not replace the keep-alive's interval of 3000 ms.
    EXPECT_EQ (controller.getTimerInterval(), 3000);
}

TEST_F (MiniPresetTransferTest, AFileThatDoesNotFitTheTargetOrTheModelIsRefused)
{
    auto& controller = open (model ("36"));
    std::vector<Bytes> one, bulk, foreign;
    for (int m = 0; m < 2; ++m)
    {
        // The first argument marks the kind of file: 0x01 for one preset, 0x0A for a bulk of them.
        // The import target has to match that kind.
        one.push_back (dumps->miniPresetMessage (0x01, 0, 1, m));
        bulk.push_back (dumps->miniPresetMessage (0x0A, 0, 1, m));
        auto other = one.back();
        // Byte 6 is the last model byte, so these are well-formed messages of model 0x51 offered
        // to model 0x36.
        other.set (6, 0x51);
        foreign.push_back (other);
    }
    // The added message is a proper frame of this very instrument, but not a mini preset. One such
    // message has the entire file refused, so nothing is sent in part.
    auto withReset = one;
    withReset.push_back (bytesOf (instrument->frame (0x7D)));
    // These three bytes lie outside any system exclusive message, so leftovers after the last
    // message also have the file refused.
    auto withNoise = joined (one);
    withNoise.addArray ({ 0x90, 0x40, 0x7F });

    const juce::String refusal ("Warning: This file does not hold mini presets of the Test Synth.");
    const struct
    {
        int target;
        Bytes file;
        juce::String box;
    } cases[] = {
        { 10, joined (one), "Warning: " + onePatternOnly },
        { 3, joined (bulk), "Warning: " + multiplePatterns },
        { 12, joined (one), "Warning: " + multiplePatterns },
        { 3, joined (foreign), refusal },
        { 3, joined (withReset), refusal },
        { 3, withNoise, refusal },
        { 3, Bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x36, 0x00, 0x78, 0x01, 0x01, 0xF7 }, refusal },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.box);
        dialogs.requests.clear();
        controller.importIndex = c.target;
        controller.importMiniPreset();
        chooser.answer (temp.write ("file.syx", blockOf (c.file)));
        // Long enough for at least two import ticks, so a message sent in spite of the warning
        // would be recorded.
        rig.advance (500);
        EXPECT_EQ (boxTexts(), c.box.isEmpty() ? std::vector<juce::String>() : std::vector<juce::String> { c.box });
        EXPECT_TRUE (dumps->imports.empty());
        EXPECT_FALSE (controller.miniPresetImportRunning);
    }

    dialogs.requests.clear();
    controller.importMiniPreset();
    // This name was not written to disk, so reading fails, and the warning has to give the full
    // path.
    chooser.answer (temp.file ("gone.syx"));
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Warning: The file " + temp.file ("gone.syx").getFullPathName() + " could not be read." });

    dialogs.requests.clear();
    controller.importMiniPreset();
    // An empty File stands for a cancelled dialog, which ends without a box.
    chooser.answer ({});
    EXPECT_TRUE (dialogs.requests.empty()) << "cancelled";
}

TEST_F (MiniPresetTransferTest, APelkImportPausesLongerAfterAMarkedMessage)
{
    auto& controller = open (model ("30"), true);
    // The 0x11 in the first message is the mark that calls for the longer pause; the other two
    // have plain numbers.
    const std::vector<Bytes> preset { dumps->pelkMessage (0, 3, 0x11), dumps->pelkMessage (0, 3, 1), dumps->pelkMessage (0, 3, 2) };
    const auto file = temp.write ("pelk.syx", blockOf (joined (preset)));
    const struct
    {
        int target;
        int slotByte;
    } cases[] = { { 5, 5 }, { 9, 0 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        dumps->imports.clear();
        dialogs.requests.clear();
        controller.importIndex = c.target;
        controller.importPelkMiniPreset();
        const double start = now();
        chooser.answer (file);
        // The marked message is followed by 1200 ms instead of 200, which gives the times 0, 1200
        // and 1400 and a closing tick at 1600. The two advances end just before and just after
        // that tick.
        rig.advance (1599);
        EXPECT_TRUE (controller.pelkImportRunning);
        rig.advance (2);
        EXPECT_EQ (importTimes (start), (std::vector<double> { 0, 1200, 1400 }));
        auto expected = preset;
        // The slot is in byte 10 here, one place earlier than in the ordinary mini presets.
        for (auto& message : expected)
            message.set (10, (juce::uint8) c.slotByte);
        EXPECT_EQ (importedMessages(), expected);
        EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Success: Import successfully!" });
    }

    // Not taken on trust: a file of another model goes nowhere.
    auto foreign = joined (preset);
    // Changes the model byte of the first message alone; the two correct ones after it must not be
    // sent either.
    foreign.set (6, 0x36);
    dumps->imports.clear();
    dialogs.requests.clear();
    controller.importPelkMiniPreset();
    chooser.answer (temp.write ("other.syx", blockOf (foreign)));
    rig.advance (300);
    EXPECT_TRUE (dumps->imports.empty());
    EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Warning: This file does not hold mini presets of the Test Synth." });
}

TEST_F (MiniPresetTransferTest, TheFactoryBankGoesOutAsStoredAndThenTheResetGoesOn)
{
    connectModel (model ("36", R"(,"factory_pattern":true,"factory_pattern_filename":"miniPresetBank36_syx")"));
    dumps = std::make_unique<SimulatedPresetDumps> (*instrument, false);
    // Swaps in the counting controller after connecting, so the end of the factory sequence can be
    // observed without a real reset. The cast below is valid because this line has just created
    // that type.
    core->generalController = std::make_unique<ResetCountingController> (*core->findFunction ("Test Synth", "General"));
    auto& controller = static_cast<ResetCountingController&> (*core->generalController);
    ASSERT_TRUE (controller.factoryPattern);

    // A bank the application does not hold sends nothing and says so.
    controller.factoryMiniPreset ("noSuchBank_syx");
    controller.factoryMiniPreset ({});
    rig.advance (300);
    EXPECT_TRUE (dumps->imports.empty());
    const juce::String missing ("Warning: The factory mini presets of the Test Synth are not part of this application.");
    EXPECT_EQ (boxTexts(), (std::vector<juce::String> { missing, missing }));

    const Bytes bank (reinterpret_cast<const juce::uint8*> (BinaryData::miniPresetBank36_syx), BinaryData::miniPresetBank36_syxSize);
    // The first pass is a plain factory import with its success box, the second one is part of a
    // factory reset. Setting factoryResetRequested by hand puts the controller in the state of a
    // reset already under way.
    for (bool reset : { false, true })
    {
        SCOPED_TRACE (reset);
        dumps->imports.clear();
        dialogs.requests.clear();
        controller.importIndex = 4;
        controller.factoryResetRequested = reset;
        controller.factoryMiniPreset ("miniPresetBank36_syx");
        // Covers 180 ticks of 200 ms, so up to 180 messages, the last at 35800 ms, and the closing
        // tick at 36000 ms, with 5 ms to spare.
        rig.advance (180 * 200 + 5, 25);

        // The bank must arrive byte for byte, so the slots stored in it are kept even though the
        // import target is 4.
        EXPECT_EQ (joined (importedMessages()), bank);
        EXPECT_EQ (controller.importIndex, 4) << "the user's import target is left as it was";
        EXPECT_FALSE (controller.miniPresetImportRunning);
        if (! reset)
        {
            EXPECT_EQ (boxTexts(), std::vector<juce::String> { "Success: Import successfully!" });
            continue;
        }
        EXPECT_TRUE (dialogs.requests.empty()) << "the reset goes on instead";
        // The request flag is used up and the second stage takes over; the reset itself waits for
        // the stage delay, which the next two advances enclose.
        EXPECT_FALSE (controller.factoryResetRequested);
        EXPECT_TRUE (controller.factoryResetSecondStage);
        EXPECT_EQ (controller.resets, 0);
        rig.advance (GeneralController::factoryStageDelayMs - 10, 5);
        EXPECT_EQ (controller.resets, 0);
        rig.advance (20, 5);
        EXPECT_EQ (controller.resets, 1);
    }
}

TEST_F (MiniPresetTransferTest, DemoModeRefusesEveryMiniPresetAction)
{
    writeModel ("m", model ("36", R"(,"factory_pattern":true,"factory_pattern_filename":"miniPresetBank36_syx")"));
    load();
    // A demo device has no instrument behind it, so no dumps are created and the boxes and the
    // controller's state are the evidence.
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Test Synth"));
    auto& controller = *core->generalController;
    const std::vector<std::function<void()>> actions {
        [&] { controller.requestMiniPreset (true); }, [&] { controller.importMiniPreset(); },
        [&] { controller.requestPelkMiniPreset (true); }, [&] { controller.importPelkMiniPreset(); },
        [&] { controller.factoryMiniPreset ("miniPresetBank36_syx"); },
    };
    for (size_t i = 0; i < actions.size(); ++i)
    {
        SCOPED_TRACE ((int) i);
        dialogs.requests.clear();
        actions[i]();
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
        // The factory bank is refused with the same feature name as the exports and imports.
        EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Preset import/export needs a connected Test Synth."));
    }
    // The refusal comes before any file dialog opens, so the user is not asked for a file that
    // cannot be used.
    EXPECT_TRUE (chooser.requests.empty());
    EXPECT_FALSE (controller.miniPresetImportRunning);
}

TEST_F (MiniPresetTransferTest, TheRowsAllEntryIsTheControllersAllRun)
{
    // Connects without open(), so the count of 10 has to come from the row's own "pattern_count"
    // and not from the test.
    connectModel (model ("36", "", R"({"type":"minipreset","name":"Mini","pattern_count":10})"));
    dumps = std::make_unique<SimulatedPresetDumps> (*instrument, false);
    auto& controller = *core->generalController;
    auto row = registryRow ("Mini");
    EXPECT_EQ (controller.miniPresetCount, 10);
    // Ten numbered slots plus "All", which therefore sits at index 10, the same value the
    // controller compares with its count.
    ASSERT_EQ (row->options.size(), 11);
    EXPECT_EQ (row->options[10], "All");

    row->comboBox->setSelectedItemIndex (10, juce::sendNotificationSync);
    EXPECT_EQ (controller.exportIndex, controller.miniPresetCount);
    auto* button = row->findChildAs<juce::Button> ("bt_export");
    ASSERT_NE (button, nullptr);
    button->triggerClick();
    rig.settle();
    ASSERT_EQ (dumps->miniPresetRequests.size(), 10u);
    // Following the real button from list to instrument, the ten requests run from slot 0 to slot
    // 9 with the 0x0A of an all run.
    EXPECT_EQ (dumps->miniPresetRequests.front(), (Bytes { 0x01, 0x0A, 0x00 }));
    EXPECT_EQ (dumps->miniPresetRequests.back(), (Bytes { 0x01, 0x0A, 0x09 }));

    row->secondComboBox->setSelectedItemIndex (9, juce::sendNotificationSync);
    EXPECT_EQ (controller.importIndex, 9) << "the last single slot";
}
