/*
 * Drives the sample list page against a simulated drum machine, with the file dialog answered by a
 * recording chooser and message boxes collected in dialogs.requests. Rows usually start as WAV
 * files written with libsndfile, go through openWaveFile and the converter, and end as entries in
 * the controller's uploadList, the state that the page, its table and the checks share. The
 * controller's uploadPaths is a separate record and may hold paths that have no row. Conversions
 * and change messages finish after the call that starts them, so a test has to wait and settle
 * before it reads the result.
 */
#include <sndfile.h>

#include "samples/SampleController.h"
#include "samples/SampleListRules.h"
#include "samples/SampleSubPanel02_V2.h"
#include "support/OnDisplay.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedSampleMemory.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
// The button test swaps the function's type by replacing the exact text
// {"name":"Sample","type":1}, so a change of spacing or key order here has to be made there too.
const char* const drumJson = R"({"devices":[{"devicename":"QDR","protocol":3,"modelid":["00","01","28"],"type":0}],
    "functions":[{"name":"Sample","type":1}]})";

/** A short tone written with libsndfile. */
juce::File writeWav (const juce::File& file, int rate, int channels, int encoding, int frames)
{
    // sf_open creates no folders, and the first file of a test may be the first thing in its "wav"
    // folder.
    file.getParentDirectory().createDirectory();
    SF_INFO info { 0, rate, channels, SF_FORMAT_WAV | encoding, 0, 0 };
    SNDFILE* out = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    EXPECT_NE (out, nullptr);
    // Samples are interleaved, so the buffer holds frames times channels values: snare() needs
    // 4410 * 2 = 8820.
    std::vector<float> samples ((size_t) (frames * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * (float) std::sin ((double) i * 0.05);
    // This call counts frames, not single values. Passing samples.size() for a stereo file would
    // read past the end of the buffer.
    sf_writef_float (out, samples.data(), frames);
    // Closing completes the WAV header and flushes the data, so it has to come before the
    // converter opens the file.
    sf_close (out);
    return file;
}
} // namespace

/** The list page on the drum machine's real controller. */
class SampleListPageTest : public SimulatedCoreFixture
{
protected:
    // The order matters: the model file has to exist before load() reads it, the instrument is
    // built from the loaded device, and connect() needs an instrument on the ports. The page comes
    // last, because one built without a controller stays empty. A failed ASSERT here keeps the
    // test body from running.
    void SetUp() override
    {
        writeModel ("qdr", drumJson);
        load();
        drum = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("QDR"));
        ASSERT_TRUE (connect());
        ASSERT_NE (controller(), nullptr);
        page = std::make_unique<SampleSubPanel02_V2>();
        page->setSize (720, 580);
    }

    // The page goes while the controller it listens to is still there, then the instrument, and
    // the base fixture takes down the rest last.
    void TearDown() override
    {
        page.reset();
        drum.reset();
        SimulatedCoreFixture::TearDown();
    }

    // Looks the pointer up on each call, so a test that connects again or switches to the demo
    // device gets the current controller and not a stale one.
    SampleController* controller() { return core->sampleController.get(); }

    /** Adds these files through the dialog and lets their conversion finish. */
    void add (const juce::Array<juce::File>& files)
    {
        // openWaveFile opens no dialog while a status is awaited, so awaitingStatus has to be
        // false here. A failed ASSERT leaves add() but not the test that called it.
        page->openWaveFile();
        ASSERT_TRUE (chooser.isOpen());
        chooser.answerFiles (files);
        finishConversions();
    }

    void finishConversions()
    {
        // The wait covers the conversion work, and settling then lets pending messages run so that
        // list, table and label can catch up. Both are needed before rows are read.
        ASSERT_TRUE (controller()->waitForConversions (20000));
        rig.settle();
    }

    // Reads one property from each row in list order, as text, so that names and numbers compare
    // alike. A missing property gives an empty string and is not skipped, which keeps index i
    // equal to row i.
    juce::StringArray column (const char* property)
    {
        juce::StringArray values;
        for (const auto& entry : controller()->uploadList)
            values.add (entry[property].toString());
        return values;
    }

    // The three files differ in rate, channels and encoding, so the converter has different work
    // for each. Kick already has the target format, and its 1024 mono frames of 2 bytes make
    // exactly 2048 bytes, the limit used in the size tests. Each call writes the file again under
    // the same path, so a second kick() counts as the same file.
    juce::File kick() { return writeWav (temp.file ("wav/12-KICK LOW.wav"), 24000, 1, SF_FORMAT_PCM_16, 1024); }
    juce::File snare() { return writeWav (temp.file ("wav/snare.wav"), 44100, 2, SF_FORMAT_PCM_16, 4410); }
    juce::File hat() { return writeWav (temp.file ("wav/A1-hat.wav"), 48000, 1, SF_FORMAT_PCM_24, 480); }

    RecordingFileChooserSink chooser;
    std::unique_ptr<SimulatedInstrument> drum;
    std::unique_ptr<SampleSubPanel02_V2> page;
};

TEST_F (SampleListPageTest, AddedFilesAreConvertedAndListedInTheOrderFirstAdded)
{
    EXPECT_EQ (page->summaryLabel.getText(), "No samples loaded");
    add ({ snare(), kick() });
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Choose WAV files...");
    EXPECT_EQ (chooser.requests[0].pattern, "*.wav,*.WAV");
    EXPECT_TRUE (chooser.requests[0].multiple);
    EXPECT_EQ (core->lastPath, temp.file ("wav").getFullPathName());

    EXPECT_EQ (column ("sampleName"), juce::StringArray ({ "KICK LOW", "snare" })) << "sorted, the number prefix dropped";
    // The file name keeps its "12-" while the shown name loses it. The prefix of "A1-hat" starts
    // with a letter and stays in both, as the last list of this test shows.
    EXPECT_EQ (column ("filename"), juce::StringArray ({ "12-KICK LOW", "snare" }));
    EXPECT_EQ (column ("sampleRate"), juce::StringArray ({ "24000", "24000" })) << "the converted data, not the file";
    EXPECT_EQ (column ("bitsPerSample"), juce::StringArray ({ "16", "16" }));
    // 1024 frames * 1 channel * 2 bytes: the size counts sample data without the WAV header.
    EXPECT_EQ (column ("size")[0], "2048");
    EXPECT_EQ (column ("percentage"), juce::StringArray ({ "0", "0" }));
    EXPECT_EQ (page->tableModel.getNumRows(), 2);
    EXPECT_TRUE (page->summaryLabel.getText().startsWith ("2 samples  ")) << page->summaryLabel.getText();

    // The same file again keeps one row; a Move Up is undone by the next Add.
    page->table.selectRow (1);
    // Row 1 is snare, so the list becomes snare, KICK LOW until the next Add restores the order of
    // the paths.
    page->moveSelected (-1);
    EXPECT_EQ (column ("sampleName")[0], "snare");
    add ({ kick(), hat() });
    // Sorting works within one Add and not over the whole list: A1-hat would sort before snare,
    // but it was chosen later and so comes last.
    EXPECT_EQ (column ("sampleName"), juce::StringArray ({ "KICK LOW", "snare", "A1-hat" }));
    // Four choices over two Adds (snare, kick, kick, hat) leave three paths, because a known path
    // is not added twice.
    EXPECT_EQ (controller()->uploadPaths.size(), 3);
}

TEST_F (SampleListPageTest, FilesThatCannotBeSentAreLeftOut)
{
    const auto empty = temp.write ("wav/empty.wav", juce::MemoryBlock());
    // At 100 frames, or 200 bytes, this file is well below the limit, so it is the "_tmp" ending
    // of its name that keeps it out.
    const auto copy = writeWav (temp.file ("wav/loop_tmp.wav"), 24000, 1, SF_FORMAT_PCM_16, 100);
    // The limit is exclusive: kick has exactly 2048 bytes and is dropped. Hat fits, because its
    // 480 frames at 48000 Hz shrink to about 240 frames, or 480 bytes, at 24000 Hz.
    controller()->maxSampleBytes = 2048;
    add ({ kick(), empty, copy, hat() });
    EXPECT_EQ (column ("sampleName"), juce::StringArray ({ "A1-hat" }))
        << "a file at the size limit, an unreadable one and a converter's copy are not rows";
    EXPECT_EQ (controller()->uploadPaths.size(), 4) << "their paths stay";
}

TEST_F (SampleListPageTest, EachChosenFileThatGetsNoRowIsNamedWithItsReason)
{
    add ({ kick(), hat() });
    EXPECT_TRUE (dialogs.requests.empty()) << "usable files are added without a word";

    // The chooser's answer is not held to its "*.wav" pattern, so a file of another kind can reach
    // the page and needs a reason of its own.
    const auto text = temp.write ("wav/notes.txt", juce::MemoryBlock ("not a sound", 11));
    const auto empty = temp.write ("wav/empty.wav", juce::MemoryBlock());
    const auto copy = writeWav (temp.file ("wav/loop_tmp.wav"), 24000, 1, SF_FORMAT_PCM_16, 100);
    // Lowered only after kick has its row, so that the next Add meets an older file that no longer
    // fits as well as the newly chosen ones.
    controller()->maxSampleBytes = 2048;
    add ({ text, empty, copy, hat() });
    ASSERT_EQ (dialogs.requests.size(), 1u) << "one box for the whole Add";
    const auto& box = dialogs.requests.front();
    EXPECT_EQ (box.icon, MessageBoxIconType::WarningIcon);
    EXPECT_EQ (box.title, "Warning");
    auto lines = juce::StringArray::fromLines (box.text);
    // The check is on one line for each refused file, in the order chosen, however the box spaces
    // them.
    lines.removeEmptyStrings();
    const char* const expected[][2] = {
        { "notes.txt", "could not be read" },
        { "empty.wav", "could not be read" },
        { "loop_tmp.wav", "the converter's own copies" },
    };
    ASSERT_EQ (lines.size(), 3) << box.text << "\n(the earlier kick, now at the limit, was not chosen this time)";
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (lines[i].startsWith (juce::String ("\"") + expected[i][0] + "\" cannot be used.")) << lines[i];
        EXPECT_TRUE (lines[i].contains (expected[i][1])) << lines[i];
    }

    dialogs.requests.clear();
    // Kick's path has been known since the first Add. Choosing it again adds no path, yet the
    // missing row is still reported, so the report follows the choice and not the new paths.
    add ({ kick() });
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_TRUE (dialogs.requests.front().text.contains ("less than 2048 bytes")) << dialogs.requests.front().text;
}

TEST_F (SampleListPageTest, RemoveClearAndMoveEditTheListAndTheSelection)
{
    add ({ kick(), snare(), hat() });
    // Sorted by file name, the rows are KICK LOW, A1-hat, snare, so row 0 is kick.
    page->table.selectRow (0);
    page->removeSelected();
    EXPECT_EQ (column ("sampleName"), juce::StringArray ({ "A1-hat", "snare" }));
    // The path has to go together with the row, or the next Add would list the file again.
    EXPECT_FALSE (controller()->uploadPaths.contains (kick().getFullPathName()));
    EXPECT_EQ (page->table.getSelectedRow(), 0) << "removing row 0 selects the former row 1";

    page->moveSelected (1);
    EXPECT_EQ (column ("sampleName"), juce::StringArray ({ "snare", "A1-hat" }));
    EXPECT_EQ (page->table.getSelectedRow(), 1);
    page->moveSelected (1);
    EXPECT_EQ (page->table.getSelectedRow(), 1) << "the last row goes no further";

    controller()->uploadStarted = true;
    page->removeSelected();
    page->moveSelected (-1);
    page->clearList();
    EXPECT_EQ (column ("sampleName"), juce::StringArray ({ "snare", "A1-hat" })) << "nothing changes while uploading";
    // moveSelected(-1) takes the selection from row 1 to row 0 though the rows stay put, so it now
    // rests on snare and no longer on A1-hat.
    EXPECT_EQ (page->table.getSelectedRow(), 0) << "the selection still moves";

    controller()->uploadStarted = false;
    // A value other than 0, so the check below can tell that clearing resets the index.
    controller()->listIndex = 1;
    page->clearList();
    EXPECT_TRUE (controller()->uploadList.isEmpty());
    EXPECT_TRUE (controller()->uploadPaths.isEmpty());
    EXPECT_EQ (controller()->listIndex, 0);
    // The controller's lists are empty as soon as clearList returns, while the label is read after
    // the pending change message has been delivered.
    rig.settle();
    EXPECT_EQ (page->summaryLabel.getText(), "No samples loaded");
}

TEST_F (SampleListPageTest, AddWaitsForThePendingStatusAndAClearDropsAPendingConversion)
{
    controller()->awaitingStatus = true;
    page->openWaveFile();
    EXPECT_FALSE (chooser.isOpen());
    controller()->awaitingStatus = false;

    page->openWaveFile();
    chooser.answerFiles ({ kick() });
    // Has to come between the answer and finishConversions(), while the result of the conversion
    // is still to be delivered.
    page->clearList();
    finishConversions();
    EXPECT_TRUE (controller()->uploadList.isEmpty()) << "the cleared list is not refilled by the late result";

    page->openWaveFile();
    // An empty array stands for a dialog closed without a choice.
    chooser.answerFiles ({});
    EXPECT_FALSE (chooser.isOpen());
    EXPECT_TRUE (controller()->uploadPaths.isEmpty()) << "a cancelled dialog adds nothing";
}

TEST_F (SampleListPageTest, SendStartsTheBatchAndPollsItsProgress)
{
    add ({ kick() });
    // Drops what arrived before the send, so that the count below starts from zero.
    drum->received.clear();
    page->sendList();
    EXPECT_TRUE (page->isTimerRunning());
    EXPECT_EQ (page->getTimerInterval(), 80);
    rig.settle();
    EXPECT_GE (drum->countReceived (0x78), 1) << "the first file's header went out";
    controller()->waitForConversions (20000);
    rig.settle();
    // Called by hand, so the check does not depend on when the real 80 ms timer fires.
    page->timerCallback();
    EXPECT_FALSE (page->isTimerRunning()) << "no entry is between 1 and 99 percent any more";
}

TEST_F (SampleListPageTest, TheBatchSendsEachRowUnderItsShownNameAndSkipsARefusedOne)
{
    SimulatedSampleMemory memory (*drum);
    memory.statuses = { 8 }; // the first header: "already exists"
    controller()->setCurrentState (1);
    add ({ kick(), hat(), snare() });
    page->sendList();
    // Each file takes its own round of conversion and messages, and the emptied list marks the end
    // of the batch. The bound of 20 rounds makes a stuck batch fail the checks below and not hang
    // the test.
    for (int i = 0; i < 20 && ! controller()->uploadList.isEmpty(); ++i)
    {
        controller()->waitForConversions (20000);
        rig.settle();
    }
    // Three files give three headers: the refused one is recorded too, and it is not sent a second
    // time.
    ASSERT_EQ (memory.headers.size(), 3u);
    auto nameOf = [] (const SimulatedSampleMemory::Bytes& block)
    {
        juce::String name;
        // The name sits in bytes 16 to 31, at most 16 characters, and a zero ends a shorter one.
        // "KICK LOW" fills bytes 16 to 23, so the loop stops at byte 24.
        for (int i = 16; i < 32 && block[i] != 0; ++i)
            name += juce::String::charToString ((juce::juce_wchar) block[i]);
        return name;
    };
    EXPECT_EQ (nameOf (memory.headers[0]), "KICK LOW") << "the name the row shows, not the file's";
    // The name goes out in capitals, while the row itself shows "A1-hat".
    EXPECT_EQ (nameOf (memory.headers[1]), "A1-HAT");
    EXPECT_TRUE (controller()->uploadList.isEmpty()) << "a finished batch empties the list";
    ASSERT_FALSE (dialogs.requests.empty());
    EXPECT_EQ (dialogs.requests.back().text, "All Sample Sent successfully!");
    page->timerCallback();
    EXPECT_FALSE (page->isTimerRunning());
    EXPECT_EQ (page->summaryLabel.getText(), "No samples loaded");
}

TEST_F (SampleListPageTest, PlayingWithoutASoundCardSaysSoAndPlaysNothing)
{
    {
        // The probe lives in its own block so that it has released the audio device before the
        // page tries to open one.
        juce::AudioDeviceManager probe;
        if (probe.initialise (0, 2, nullptr, true).isEmpty() && probe.getCurrentAudioDevice() != nullptr)
            GTEST_SKIP() << "this machine has an audio output";
    }
    add ({ kick() });
    dialogs.requests.clear();
    page->togglePlayback (0);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Audio Error");
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Could not open audio output:\n")) << dialogs.requests[0].text;
    EXPECT_FALSE (page->isPlaying);
    EXPECT_EQ (page->tableModel.playingRow, -1);

    // The failed start left isPlaying false, so this call is taken as another start and not as a
    // stop, and it brings a second box.
    page->togglePlayback (0);
    EXPECT_EQ (dialogs.requests.size(), 2u) << "the next play tries the output again";
    page->togglePlayback (5);
    EXPECT_EQ (dialogs.requests.size(), 2u) << "a row beyond the list plays nothing";
}

TEST_F (SampleListPageTest, SendingIsRefusedInDemoMode)
{
    ASSERT_TRUE (core->gotoDemoDeviceByName ("QDR"));
    page = std::make_unique<SampleSubPanel02_V2>();
    // One bare entry makes the list non-empty, so the box cannot be about an empty list.
    controller()->uploadList.add (juce::var (new juce::DynamicObject()));
    dialogs.requests.clear();
    page->sendList();
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Sample upload needs a connected "));
    EXPECT_FALSE (page->isTimerRunning());
}

TEST_F (SampleListPageTest, EveryButtonAnswersInDemoAndConnected)
{
    using Button = juce::TextButton SampleSubPanel02_V2::*;
    // A row of the table sets the scene, clicks one button and names the expected answer. A
    // selected of -1 selects nothing, uploading sets both uploadStarted and awaitingStatus, and
    // text is only the beginning of the message. With an empty title the button has to act: it
    // opens the chooser or changes the list.
    struct Case
    {
        const char* name;
        bool demo;
        int rows, selected;
        bool uploading;
        Button button;
        const char* title; // empty: no box
        const char* text;
    };
    // Some cases meet two conditions at once and so fix which one wins: an empty list in demo mode
    // answers with the demo box and not with "Nothing to send".
    const Case cases[] = {
        { "demo send", true, 2, -1, false, &SampleSubPanel02_V2::sendButton, "Not available in demo", "Sample upload needs a connected " },
        { "demo, an empty list", true, 0, -1, false, &SampleSubPanel02_V2::sendButton, "Not available in demo", "Sample upload needs" },
        { "demo remove", true, 2, 1, false, &SampleSubPanel02_V2::removeButton, "", "" },
        { "demo add", true, 0, -1, false, &SampleSubPanel02_V2::addButton, "", "" },
        { "send an empty list", false, 0, -1, false, &SampleSubPanel02_V2::sendButton, "Nothing to send", "The list is empty." },
        { "remove from an empty list", false, 0, -1, false, &SampleSubPanel02_V2::removeButton, "No samples", "The list is empty." },
        { "move in an empty list", false, 0, -1, false, &SampleSubPanel02_V2::moveDownButton, "No samples", "The list is empty." },
        { "remove without a selection", false, 2, -1, false, &SampleSubPanel02_V2::removeButton, "No sample selected", "Select a sample" },
        { "move without a selection", false, 2, -1, false, &SampleSubPanel02_V2::moveUpButton, "No sample selected", "Select a sample" },
        { "move the first up", false, 2, 0, false, &SampleSubPanel02_V2::moveUpButton, "Cannot move", "The selected sample is already at the top" },
        { "move the last down", false, 2, 1, false, &SampleSubPanel02_V2::moveDownButton, "Cannot move",
          "The selected sample is already at the bottom" },
        { "move", false, 2, 0, false, &SampleSubPanel02_V2::moveDownButton, "", "" },
        { "add while sending", false, 2, -1, true, &SampleSubPanel02_V2::addButton, "Please wait", "The device is still busy" },
        { "remove while sending", false, 2, 0, true, &SampleSubPanel02_V2::removeButton, "Please wait", "Samples are being sent." },
        { "move while sending", false, 2, 0, true, &SampleSubPanel02_V2::moveDownButton, "Please wait", "Samples are being sent." },
        { "clear while sending", false, 2, -1, true, &SampleSubPanel02_V2::clearButton, "Please wait", "Samples are being sent." },
        { "send while sending", false, 2, -1, true, &SampleSubPanel02_V2::sendButton, "Please wait", "Samples are being sent." },
    };
    // Both record layouts of the sample function: 14-byte slot records (0) and 16-byte ones (1).
    for (const int type : { 0, 1 })
    {
        // Page and instrument go before load() runs again, as both were built on what the previous
        // load set up.
        page.reset();
        drum.reset();
        writeModel ("qdr", juce::String (drumJson).replace (R"({"name":"Sample","type":1})", R"({"name":"Sample","type":)" + juce::String (type) + "}"));
        load();
        drum = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("QDR"));
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + ", sample type " + juce::String (type));
            page.reset();
            if (c.demo)
                ASSERT_TRUE (core->gotoDemoDeviceByName ("QDR"));
            else
                ASSERT_TRUE (connect());
            page = std::make_unique<SampleSubPanel02_V2>();
            // Entries go straight into the list under made-up paths, so no file has to be written
            // or converted for a case.
            for (int r = 0; r < c.rows; ++r)
                controller()->uploadList.add (SampleListRules::makeEntry ({ "/x/" + juce::String (r) + ".wav", juce::String (r), 24000, 16, 2048 }));
            controller()->uploadStarted = c.uploading;
            controller()->awaitingStatus = c.uploading;
            // The table has to learn of the new rows first: a ListBox ignores the selection of a
            // row beyond the count it knows.
            page->table.updateContent();
            if (c.selected >= 0)
                page->table.selectRow (c.selected);
            // A copy of the array, so added, removed and reordered rows all show up in the
            // comparison after the click.
            const auto before = controller()->uploadList;
            dialogs.requests.clear();
            (page.get()->*c.button).triggerClick();
            // triggerClick only posts the click, so nothing has happened until the messages run.
            rig.settle();
            if (juce::String (c.title).isEmpty())
            {
                EXPECT_TRUE (dialogs.requests.empty()) << dialogs.requests.front().title;
                EXPECT_TRUE (chooser.isOpen() || controller()->uploadList != before) << "it did what it says";
                // Closes a dialog that the Add case opened, so it is not still open when a later
                // case checks for none.
                chooser.answerFiles ({});
            }
            else
            {
                ASSERT_EQ (dialogs.requests.size(), 1u);
                EXPECT_EQ (dialogs.requests[0].title, c.title);
                EXPECT_TRUE (dialogs.requests[0].text.startsWith (c.text)) << dialogs.requests[0].text;
                EXPECT_TRUE (controller()->uploadList == before) << "the list is as it was";
                EXPECT_FALSE (chooser.isOpen());
            }
            controller()->uploadStarted = controller()->awaitingStatus = false;
        }
        // Confirms that the text replacement took effect. Without it both passes could run on the
        // same record layout unnoticed.
        ASSERT_EQ (controller()->functionType, type);
    }
}

TEST_F (SampleListPageTest, WithoutAControllerThePageIsEmptyAndIgnoresItsButtons)
{
    page.reset();
    core->resetControllers();
    page = std::make_unique<SampleSubPanel02_V2>();
    EXPECT_EQ (page->summaryLabel.getText(), "No samples loaded");
    EXPECT_EQ (page->tableModel.getNumRows(), 0);
    page->openWaveFile();
    page->removeSelected();
    page->clearList();
    page->moveSelected (1);
    page->togglePlayback (0);
    EXPECT_FALSE (chooser.isOpen());
    // A null controller counts as 0 percent, so a table without one can still ask for a row's
    // progress.
    EXPECT_EQ (SampleSubPanel02_V2::WaveTableModel::getRowPct (nullptr, 0), 0);
}

TEST_F (SampleListPageTest, APageGoneBeforeItsControllerHearsNoMore)
{
    add ({ kick() });
    page.reset();
    // The message is delivered later and not inside this call, so the page has to be gone from the
    // listeners by then.
    controller()->sendChangeMessage();
    rig.settle(); // a listener left behind would be called here
    SUCCEED();
}

TEST_F (SampleListPageTest, HoveringTheWaveSymbolShowsOnePreview)
{
    // The preview is a desktop window, so without a display the test ends here and checks nothing.
    if (! OnDisplay::here())
        return;
    add ({ kick(), snare() });
    page->setBounds (0, 0, 720, 580);
    page->addToDesktop (0);
    page->setVisible (true);
    // Aims at the middle of a column and 10 pixels below the top edge of a row. The header wants a
    // position, not a column id, hence the lookup through getIndexOfColumnId. The event names the
    // table as its source but is handed to the page's own mouseMove.
    auto moveTo = [this] (int column, int row)
    {
        auto& header = page->table.getHeader();
        const auto x = header.getColumnPosition (header.getIndexOfColumnId (column, true)).getCentreX();
        const auto y = page->table.getHeaderHeight() + row * page->table.getRowHeight() + 10;
        page->mouseMove (WidgetTestSupport::mouseAt (page->table, { (float) x, (float) y }));
    };
    moveTo (SampleSubPanel02_V2::waveColumn, 0);
    EXPECT_EQ (page->tableModel.hoverRow, 0);
    EXPECT_EQ (page->tableModel.hoverColumn, SampleSubPanel02_V2::waveColumn);
    ASSERT_NE (page->previewPopup, nullptr);
    auto* first = page->previewPopup.get();
    EXPECT_EQ (page->previewRow, 0);
    EXPECT_TRUE (page->previewPopup->isOnDesktop());
    EXPECT_EQ (page->previewPopup->sampleName, "KICK LOW");
    EXPECT_EQ (page->previewPopup->peaks.size(), 310);
    EXPECT_TRUE (page->previewPopup->infoText.startsWith ("24.0 kHz"));
    EXPECT_EQ (page->tableModel.hoverRow, 0);
    EXPECT_EQ (page->tableModel.hoverColumn, SampleSubPanel02_V2::waveColumn);

    moveTo (SampleSubPanel02_V2::waveColumn, 0);
    EXPECT_EQ (page->previewPopup.get(), first) << "the same row builds no second preview";
    moveTo (SampleSubPanel02_V2::waveColumn, 1);
    ASSERT_NE (page->previewPopup, nullptr);
    EXPECT_EQ (page->previewPopup->sampleName, "snare");
    // Any column but the wave column takes the preview down and sets previewRow back to -1.
    moveTo (6, 1);
    EXPECT_EQ (page->previewPopup, nullptr);
    EXPECT_EQ (page->previewRow, -1);

    // A file changed since it was listed is converted again before its preview shows.
    kick().setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    // The file time was pushed 10 seconds ahead, so the change shows even where file times are
    // coarse. previewRow is already 0 while the popup is still null: it marks the row whose
    // preview waits for the conversion.
    moveTo (SampleSubPanel02_V2::waveColumn, 0);
    EXPECT_EQ (page->previewPopup, nullptr);
    EXPECT_EQ (page->previewRow, 0);
    finishConversions();
    ASSERT_NE (page->previewPopup, nullptr);
    EXPECT_EQ (page->previewPopup->sampleName, "KICK LOW");
}
