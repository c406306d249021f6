/*
 * Runs the wave preset controller's receive and send exchanges against a simulated instrument,
 * with time moved by hand and the file dialogs recorded. A receive collects records until the save
 * dialog opens, and the answer given to that dialog writes the file; a send opens its dialog first
 * and transmits after the answer. Tests follow an exchange through transferMode, which is 0 when
 * nothing runs, and through the core's busyProgress. Expected bytes come from the simulated
 * presets themselves, so a dump or a send is compared record by record with what the device holds.
 */
#include "support/SimulatedCoreFixture.h"

#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedWavePresets.h"
#include "wavetables/WavePresetController.h"

/** The wavetable synthesizer's wave presets on the virtual ports, on the manual clock. */
class WavePresetControllerTest : public SimulatedCoreFixture
{
protected:
    // The order matters: the model is written before load() reads it, and the simulated presets
    // are attached before connecting. The last check stops a test early if connecting did not
    // provide a controller, which controller() would dereference.
    void SetUp() override
    {
        writeModel ("orna", R"({"devices":[{"devicename":"ORNA","protocol":3,"modelid":["00","01","39"],"type":0}],
            "functions":[{"name":"WavePreset","type":0}]})");
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("ORNA"));
        presets = std::make_unique<SimulatedWavePresets> (*synth);
        presets->fill (1);
        ASSERT_TRUE (connect());
        ASSERT_NE (core->wavePresetController, nullptr);
    }

    WavePresetController& controller() { return *core->wavePresetController; }

    /** Runs the exchange until the save dialog asks for a file. */
    bool receiveUntilTheSaveDialog()
    {
        // Up to 500 rounds of 10 ms, 5 s of simulated time. A stalled exchange therefore returns
        // false instead of looping without end.
        controller().receivePresetData();
        for (int i = 0; i < 500 && ! files.isOpen(); ++i)
            rig.advance (10, 10);
        return files.isOpen();
    }

    // Builds the expected file: bank after bank, and within a bank the records from 0 to count -
    // 1. Two preset banks of 100 records of 136 bytes make 27200 bytes.
    juce::MemoryBlock dumpOf (bool sequence, int firstBank, int banks, int count)
    {
        juce::MemoryBlock all;
        for (int bank = firstBank; bank < firstBank + banks; ++bank)
            for (int n = 0; n < count; ++n)
            {
                const auto r = presets->record (sequence, bank, n);
                all.append (r.getRawDataPointer(), (size_t) r.size());
            }
        return all;
    }

    juce::File writeFile (const juce::String& name, const juce::MemoryBlock& data)
    {
        const auto f = temp.file (name);
        f.replaceWithData (data.getData(), data.getSize());
        return f;
    }

    // Plays a whole send: the dialog opens once posted messages have run, the answer starts the
    // transfer, and the clock runs until transferMode is back at 0. A file that is refused leaves
    // it at 0 at once, so the loop is then skipped. After 4 s of simulated time it gives up, and
    // the caller's checks tell.
    void sendFile (const juce::File& file)
    {
        controller().sendPresetData();
        rig.settle();
        ASSERT_TRUE (files.isOpen());
        files.answer (file);
        for (int i = 0; i < 400 && controller().transferMode != 0; ++i)
            rig.advance (10, 10);
    }

    RecordingFileChooserSink files;
    std::unique_ptr<SimulatedInstrument> synth;
    // Declared after synth, so it is destroyed first; it was built on a reference to that
    // instrument.
    std::unique_ptr<SimulatedWavePresets> presets;
};

// Covers a single preset, a whole bank of sequences and both preset banks. receiveBank stays 1
// throughout, yet operation 4 is expected to begin at bank 0, because it takes both banks whatever
// is chosen.
TEST_F (WavePresetControllerTest, DumpsSaveExactlyTheRecordsInRequestOrder)
{
    struct Case { int operation; bool sequence; int bank; int banks; int count; };
    const Case cases[] = { { 0, false, 1, 1, 1 }, { 3, true, 1, 1, 100 }, { 4, false, 0, 2, 100 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.operation);
        controller().receiveOperation = c.operation;
        controller().receiveBank = 1;
        controller().receivePreset = 0;
        ASSERT_TRUE (receiveUntilTheSaveDialog());
        // The dump is complete but not yet saved: progress stays at 1.0 until the dialog is
        // answered, and drops to 0.0 after that.
        EXPECT_EQ (core->busyProgress, 1.0);
        const auto file = temp.file ("dump" + juce::String (c.operation) + ".syx");
        files.answer (file);
        juce::MemoryBlock saved;
        file.loadFileAsData (saved);
        EXPECT_EQ (saved, dumpOf (c.sequence, c.bank, c.banks, c.count));
        EXPECT_EQ (controller().transferMode, 0);
        EXPECT_EQ (core->busyProgress, 0.0);
        // Waiting twice the reply time-out proves that the last record also stopped the timer; one
        // left running would report a time-out for a finished dump.
        rig.advance (WavePresetController::replyTimeoutMs * 2, 100);
        EXPECT_TRUE (dialogs.requests.empty()) << "no time-out after the dump";
    }
}

// Progress counts over both banks: 100 of 200 records are in when bank 1 begins, hence 0.5.
TEST_F (WavePresetControllerTest, AnAllBanksDumpIsHalfDoneAtTheFirstRecordOfBankOne)
{
    // The delay spreads the records over the clock. With 20 ms per record and a look every 10 ms,
    // the loop cannot step over the moment when bank 1 stands at position 0.
    synth->inject ({ SimulatedInstrument::Fault::delay, 1000, 0, 20 }); // each record 20 ms later
    controller().receiveOperation = 5;
    controller().receivePresetData();
    double progressAtBankOne = -1.0;
    for (int i = 0; i < 2000 && ! files.isOpen(); ++i)
    {
        rig.advance (10, 10);
        if (controller().bankCounter == 1 && controller().position == 0 && progressAtBankOne < 0)
            progressAtBankOne = core->busyProgress;
    }
    EXPECT_DOUBLE_EQ (progressAtBankOne, 0.5);
    ASSERT_TRUE (files.isOpen());
    // Two banks of 100 sequences of 593 bytes each: 2 * 100 * 593 = 118600.
    EXPECT_EQ (controller().receivedData.getSize(), 118600u);
}

// Three ways for a record and the controller to miss each other: one that comes unasked, one that
// never comes, and one that comes after the receive was given up.
TEST_F (WavePresetControllerTest, SilenceStrayRecordsAndLateAnswersEndOrChangeNothing)
{
    // A record nobody asked for is not taken.
    const auto stray = presets->record (false, 0, 5);
    controller().onReceivedWavePreset (stray.getRawDataPointer(), stray.size());
    EXPECT_EQ (controller().receivedData.getSize(), 0u);
    EXPECT_FALSE (files.isOpen());

    // The device answers ten records and then falls silent. The 200 ms added to the time-out below
    // leave room for those ten before the silence is counted.
    presets->answerLimit = 10;
    controller().receiveOperation = 2;
    controller().receivePresetData();
    rig.advance (WavePresetController::replyTimeoutMs + 200, 50);
    EXPECT_EQ (controller().transferMode, 0);
    EXPECT_EQ (core->busyProgress, 0.0);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Timeout");
    EXPECT_FALSE (files.isOpen());

    // A record arriving after it was given up moves nothing.
    const auto late = presets->record (false, 0, 10);
    controller().onReceivedWavePreset (late.getRawDataPointer(), late.size());
    EXPECT_EQ (controller().position, 0);
    EXPECT_FALSE (files.isOpen());
}

TEST_F (WavePresetControllerTest, ARecordOfTheWrongSizeEndsTheReceiveAndSaysSo)
{
    // The simulated device stays quiet, so the record passed in by hand is the answer being waited
    // for.
    presets->answerLimit = 0;
    controller().receivePresetData();
    rig.settle();
    const auto record = presets->record (false, 0, 0);
    // The record itself is whole; the length of 100 given with it is what makes it wrong.
    controller().onReceivedWavePreset (record.getRawDataPointer(), 100);
    EXPECT_EQ (controller().transferMode, 0);
    EXPECT_EQ (core->busyProgress, 0.0);
    EXPECT_FALSE (files.isOpen()) << "nothing to save";
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Receive failed");
    EXPECT_EQ (dialogs.requests[0].text, "The device answered with a record of 100 bytes instead of 136; nothing was saved.");
}

// The name fills bytes 13 to 28, padded with spaces to 16 characters, and the checksum at 134
// covers bytes 13 to 133. Changing the name therefore means computing the checksum again, which
// the sum below verifies. Records 0, 57 and 99 stand for the first, a middle and the last one.
TEST_F (WavePresetControllerTest, SendsWriteTheFileWithTheChosenBankAndName)
{
    // A bank send: each record goes to the chosen bank, keeps its number, and takes the name.
    controller().sendOperation = 2;
    controller().sendBank = 1;
    controller().presetName = "AB";
    sendFile (writeFile ("bank.syx", dumpOf (false, 0, 1, 100)));
    EXPECT_EQ (presets->recordsTaken, 100);
    for (int n : { 0, 57, 99 })
    {
        const auto r = presets->record (false, 1, n);
        ASSERT_EQ (r.size(), 136);
        EXPECT_EQ (r[11], n);
        EXPECT_EQ (juce::String ((const char*) r.getRawDataPointer() + 13, 16), "AB              ");
        int sum = 0;
        for (int i = 13; i <= 133; ++i)
            sum += r[i];
        EXPECT_EQ (r[134], sum & 0x7F);
    }
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text, "Sent successfully!");

    // A single send is reported once the device has taken it.
    dialogs.requests.clear();
    controller().sendOperation = 1;
    controller().sendBank = 0;
    controller().sendPreset = 42;
    // An empty name means that the record keeps the one it has in the file; the comparison of the
    // 16 name bytes below relies on it.
    controller().presetName = {};
    const auto original = presets->record (true, 1, 3);
    sendFile (writeFile ("one.syx", juce::MemoryBlock (original.getRawDataPointer(), (size_t) original.size())));
    const auto written = presets->record (true, 0, 42);
    ASSERT_EQ (written.size(), 593);
    EXPECT_EQ (juce::String ((const char*) written.getRawDataPointer() + 13, 16), juce::String ((const char*) original.getRawDataPointer() + 13, 16));
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].text, "Sent successfully!.");
}

// The whole file is checked before the first record goes out: in every wrong file of the table
// recordsTaken stays 0, even where the flaw sits deep inside.
TEST_F (WavePresetControllerTest, FilesAndRefusalsThatEndASend)
{
    controller().sendOperation = 2;
    auto bank = dumpOf (false, 0, 1, 100);
    struct Case { const char* what; juce::MemoryBlock file; };
    juce::MemoryBlock longer = bank;
    longer.append ("\x00", 1);
    juce::MemoryBlock sequenceKind = bank;
    // Byte 9 of a record is its command, and here it is altered in the first record only.
    static_cast<juce::uint8*> (sequenceKind.getData())[9] = 0x0E;
    juce::MemoryBlock foreignCommand = bank;
    // The command byte of record 50, at 136 * 50 + 9 = 6809: a check of the first record alone
    // would let this file pass.
    static_cast<juce::uint8*> (foreignCommand.getData())[136 * 50 + 9] = 0x7D;
    juce::MemoryBlock highByte = bank;
    // Inside record 20, at 136 * 20 + 40 = 2760. Data bytes of a SysEx message have to stay below
    // 0x80.
    static_cast<juce::uint8*> (highByte.getData())[136 * 20 + 40] = 0x90;
    const Case cases[] = { { "one byte too many", longer }, { "sequences for a preset bank", sequenceKind },
                           { "another command inside", foreignCommand }, { "a byte above 7F", highByte } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        dialogs.requests.clear();
        sendFile (writeFile ("wrong.syx", c.file));
        EXPECT_EQ (presets->recordsTaken, 0);
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Wrong file");
        EXPECT_EQ (dialogs.requests[0].text, "The file contents does not match the selected operation.");
    }

    // A cancelled dialog leaves nothing half started, and says nothing.
    dialogs.requests.clear();
    controller().sendPresetData();
    rig.settle();
    // An empty file is how the dialog reports that it was cancelled.
    files.answer (juce::File());
    EXPECT_EQ (controller().transferMode, 0);
    EXPECT_TRUE (dialogs.requests.empty());

    // A file gone before it could be read is named.
    sendFile (temp.file ("gone.syx"));
    EXPECT_EQ (controller().transferMode, 0);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Wrong file");
    EXPECT_EQ (dialogs.requests[0].text, "The file " + temp.file ("gone.syx").getFullPathName() + " could not be read.");

    // The device refuses the 43rd record: the send ends there and says so.
    dialogs.requests.clear();
    presets->refuseRecord = 42;
    sendFile (writeFile ("bank.syx", bank));
    // Records count from 0, so number 42 is the 43rd, and the refused one is counted as well. The
    // total is exact because none of the sends above got a record through.
    EXPECT_EQ (presets->recordsTaken, 43);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Send failed");
    EXPECT_EQ (core->busyProgress, 0.0);
}
