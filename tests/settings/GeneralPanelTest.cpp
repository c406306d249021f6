/*
 * Checks which rows a settings page builds from a model's JSON settings or a CSV table, how it
 * stacks them, and what its reset button and setting rows trigger. Tests first load a model and
 * put a controller in place, then construct the page, because the rows are expected as soon as the
 * constructor returns. Rows are reduced to short strings so that a whole page compares as one
 * joined list. Reset, reading and broadcast tests observe a recording controller, while the
 * sequencer test inspects messages received by a simulated instrument. Clicks and broadcasts need
 * pump() before their effect can be checked, and instrument traffic needs rig.settle().
 */
#include "settings/GeneralPanel.h"

#include "app/MainComponent.h"
#include "settings/AtrophyPanel.h"
#include "sequencer/SequencerController.h"
#include "support/SettingRowFixture.h"
#include "support/SimulatedSequencer.h"

namespace
{
// Two groups with one setting each, so a page built from it should show exactly "Keyboard" and
// "MIDI".
const char* const genericTable = "cName,title,description,uigroup,uisubgroup,valueType,def,ds,min,max\n"
                                 "split,Split,,Keyboard,,numerate,0,,0,127\n"
                                 "channel,Channel,,MIDI,,numerate,1,,1,16";

// The enumeration is quoted because it contains commas; unquoted, it would spill into the TYPE and
// DEFAULT columns. Its 16 labels match the range 0 to 15, so value 0 stands for label 1.
const char* const veskarTable = "GROUP,COMMAND,TITLE,MIN,MAX,ENUMERATION,TYPE,DEFAULT\n"
                                "MIDI,0x01,MIDI Channel,0,15,\"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]\",LIST,0\n";

/** What a row of the page is: a header row by its type, any other row by its title. */
juce::String describe (const SettingRow& row)
{
    switch (row.controlType)
    {
        case 12: return "title";
        case 32: return "line";
        case 33: return "button";
        // A row with a group frame is named by the frame, which is how table groups show up in the
        // expected lists.
        default: return row.groupFrame != nullptr ? row.groupFrame->title : row.settingTitle();
    }
}

juce::StringArray describe (const GeneralPanel& page)
{
    juce::StringArray all;
    for (auto* row : page.rows)
        all.add (describe (*row));
    return all;
}

// Looks at direct children only and returns the first text button, or nullptr if the row has none,
// so callers must check before clicking.
juce::Button* headerButton (SettingRow& row)
{
    for (auto* child : row.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            return button;
    return nullptr;
}
} // namespace

class GeneralPanelTest : public SettingRowFixture
{
protected:
    /** A model whose "General" function is this JSON object, with the recording controller loaded. */
    RecordingGeneralController& useFunction (const juce::String& function, const char* deviceName = "Test Synth")
    {
        // The function text is spliced in unchanged, so it must be a complete JSON object. The
        // device name goes both into the model and to useModel, which keeps the two equal.
        auto& recording = useModel (juce::String (R"({"devices":[{"devicename":")") + deviceName
                                        + R"(","protocol":3,"modelid":["00","01","40"]}],"functions":[)" + function + "]}",
                                    deviceName);
        recording.initialize();
        return recording;
    }
};

// "Section A" is expected to vanish because only a preference follows it, though "Pref X" itself
// keeps its row. "Section B" stays because a midimode setting follows.
TEST_F (GeneralPanelTest, RegistrySettingsGiveRowsAndSectionsOnlyWhenTheyHoldMoreThanPreferences)
{
    const char* const settings = R"("settings":[
        {"type":"section","name":"A","title":"Section A"},
        {"type":"preference","name":"x","title":"Pref X"},
        {"type":"section","name":"B","title":"Section B"},
        {"type":"midimode","name":"y","title":"Mode Y","pkt":5}])";
    struct Case
    {
        const char* showButton;
        juce::StringArray rows;
    };
    const juce::StringArray withButton { "title", "Pref X", "Section B", "Mode Y", "line", "button" };
    // Leaving showbutton out must equal true; only an explicit false removes the line and the
    // button, and it removes both together.
    const Case cases[] = {
        { "", withButton },
        { R"("showbutton":true,)", withButton },
        { R"("showbutton":false,)", { "title", "Pref X", "Section B", "Mode Y" } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.showButton);
        // Each non-empty showButton text carries its own trailing comma, so the empty case still
        // gives valid JSON.
        useFunction (juce::String (R"({"name":"General","type":0,)") + c.showButton + settings + "}");
        GeneralPanel page;
        EXPECT_EQ (describe (page).joinIntoString ("|"), c.rows.joinIntoString ("|"));
        for (auto* row : page.rows)
        {
            if (row->controlType != 12 && row->controlType != 32 && row->controlType != 33)
            {
                EXPECT_EQ (row->getWidth(), 800);
            }
        }
    }
}

TEST_F (GeneralPanelTest, TablesGiveOneRowPerGroup)
{
    temp.write ("Devices/test/g.csv", genericTable);
    temp.write ("Devices/test/v.csv", veskarTable);
    struct Case
    {
        const char* device;
        const char* function;
        juce::StringArray rows;
        int width;
        bool sends;
    };
    // The same generic table loses its "Keyboard" group on "QV-Lo 27 Desktop" but keeps it on
    // "QV-Lo 27", and type 5 narrows rows from 800 to 760. Only the type 4 cases expect a send
    // callback, and of the table pages only they get the line and button. With no table to read,
    // just the title is left; the width 0 there is never compared, since the loop skips title
    // rows.
    const Case cases[] = {
        { "QV-Lo 27", R"({"name":"General","type":1,"configpath":"g.csv"})", { "title", "Keyboard", "MIDI" }, 800, false },
        { "QV-Lo 27 Desktop", R"({"name":"General","type":1,"configpath":"g.csv"})", { "title", "MIDI" }, 800, false },
        { "Test Synth", R"({"name":"General","type":5,"configpath":"g.csv"})", { "title", "Keyboard", "MIDI" }, 760, false },
        { "VESKAR", R"({"name":"General","type":4,"configpath":"v.csv"})", { "title", "MIDI", "line", "button" }, 800, true },
        { "VESKAR", R"({"name":"General","type":4,"configpath":"v.csv","showbutton":false})", { "title", "MIDI" }, 800, true },
        { "Test Synth", R"({"name":"General","type":2})", { "title" }, 0, false },
        { "Test Synth", R"({"name":"General","type":1,"configpath":"missing.csv"})", { "title" }, 0, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.device) + " " + c.function);
        useFunction (c.function, c.device);
        GeneralPanel page;
        EXPECT_EQ (describe (page).joinIntoString ("|"), c.rows.joinIntoString ("|"));
        // A single row means the title alone, which is when the note must appear.
        EXPECT_EQ (page.emptyNote.isVisible(), c.rows.size() == 1);
        for (auto* row : page.rows)
        {
            if (row->controlType == 12)
                continue;
            if (row->controlType == 32 || row->controlType == 33)
            {
                EXPECT_EQ (row->getWidth(), 800);
                continue;
            }
            EXPECT_EQ (row->rowWidth, c.width);
            // Tests only whether a callback is set; nothing is sent.
            EXPECT_EQ ((bool) row->sendValue, c.sends);
        }
    }
}

// Without a controller even the title row is absent, unlike a page whose table is missing.
TEST_F (GeneralPanelTest, WithoutAControllerThePageStaysEmpty)
{
    writeModel ("test", modelJson ({}));
    load();
    GeneralPanel page;
    EXPECT_TRUE (page.rows.isEmpty());
}

TEST_F (GeneralPanelTest, RowsAreStackedInTheContentAndCentred)
{
    useFunction (R"({"name":"General","type":0,"settings":[
        {"type":"midimode","name":"a","title":"A","pkt":5},
        {"type":"midimode","name":"b","title":"B","pkt":6}]})");
    GeneralPanel page;
    page.setSize (900, 600);

    // Positions advance by row height plus 2, but the content height reserves 4 per row plus 20.
    // With the five rows here (title, A, B, line, button), the content ends 30 pixels below the
    // final y. An 800 wide row sits at x = 50.
    int y = 0, needed = 0;
    for (auto* row : page.rows)
    {
        EXPECT_EQ (row->getY(), y);
        EXPECT_EQ (row->getX(), (900 - row->getWidth()) / 2);
        y += row->getHeight() + 2;
        needed += row->getHeight() + 4;
    }
    EXPECT_EQ (page.content->getHeight(), needed + 20);
    EXPECT_EQ (page.viewport.getBounds(), page.getLocalBounds());
    EXPECT_FALSE (page.viewport.isHorizontalScrollBarShown());
}

TEST_F (GeneralPanelTest, TheFactoryResetAsksFirstAndIsRefusedInDemo)
{
    auto& recording = useFunction (R"({"name":"General","type":0,"settings":[]})");
    GeneralPanel page;
    // The button row comes last, and it exists even with an empty settings list because showbutton
    // is not false.
    auto* button = headerButton (*page.rows.getLast());
    ASSERT_NE (button, nullptr);

    core->demoMode = true;
    // triggerClick() only posts the click, so the dialog cannot appear until the messages are
    // pumped.
    button->triggerClick();
    pump();
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
    // Emptied so that the next size check counts only the confirmation dialog.
    dialogs.requests.clear();

    core->demoMode = false;
    button->triggerClick();
    pump();
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].icon, MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (dialogs.requests[0].title, "Tips");
    EXPECT_EQ (dialogs.requests[0].text, "Are you sure you want to restore factory settings?");
    EXPECT_EQ (dialogs.requests[0].buttons, juce::StringArray ({ "OK", "Cancel" }));
    // Answers are indexes into the button list: 1 is Cancel, 0 is OK.
    dialogs.answer (1);
    EXPECT_EQ (recording.count ("restoreFactorySettings"), 0);
    EXPECT_FALSE (recording.factoryResetRequested);

    page.showAlertWindow();
    dialogs.answer (0);
    EXPECT_EQ (recording.count ("restoreFactorySettings"), 1);
    EXPECT_TRUE (recording.factoryResetRequested);

    // An answer after the connection changed resets nothing.
    page.showAlertWindow();
    // The generation changes while the question is still open, so even OK must leave the count at
    // 1 from the accepted reset.
    ++core->connectionGeneration;
    dialogs.answer (0);
    EXPECT_EQ (recording.count ("restoreFactorySettings"), 1);
}

//==============================================================================
class GeneralPanelDrumTest : public SimulatedCoreFixture
{
protected:
    // The base teardown runs while the instrument and sequencer still exist; they are released
    // only afterwards.
    void TearDown() override
    {
        SimulatedCoreFixture::TearDown();
        instrument.reset();
        simulated.reset();
    }

    // Returns the payloads of one command in order of arrival, dropping 9 leading bytes and 1
    // trailing byte. A 12-byte message yields the 2 bytes at offsets 9 and 10. Messages must hold
    // at least 10 bytes.
    std::vector<juce::Array<juce::uint8>> sent (int command) const
    {
        std::vector<juce::Array<juce::uint8>> payloads;
        for (auto& m : instrument->received)
            if (instrument->packetOf (m) == command)
                payloads.push_back ({ m.getRawData() + 9, m.getRawDataSize() - 10 });
        return payloads;
    }

    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<SimulatedSequencer> simulated;
};

TEST_F (GeneralPanelDrumTest, ADrumSettingWritesTheSequencerGlobalsThenTheValue)
{
    writeModel ("qdr", R"({"devices":[{"devicename":"SEQ 10","protocol":3,"modelid":["00","01","6A"]}],"functions":[
        {"name":"Sequencer","type":10},
        {"name":"General","type":0,"settings":[{"type":"local_off_en","name":"qdr-local_off_en","title":"Local Off","pkt":36,"index":4}]}]})");
    load();
    // Needs the loaded model to find its device, and must exist before connect() so that something
    // can reply.
    instrument = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("SEQ 10"));
    simulated = std::make_unique<SimulatedSequencer> (*instrument, 10);
    ASSERT_TRUE (connect());
    simulated->fillMemory (1);
    core->sequencerController->loadGlobalData();
    rig.settle();

    GeneralPanel page;
    // Index 0 is the title row, so the first setting is at 1.
    auto* row = page.rows[1];
    ASSERT_EQ (row->settingTitle(), "Local Off");

    struct Case
    {
        int subPacket;
        size_t globalWrites;
    };
    // Sub-packet 5 sends the value alone, while -1 must put one 0x78 message in front of it.
    for (auto c : { Case { 5, 0 }, Case { -1, 1 } })
    {
        SCOPED_TRACE (c.subPacket);
        // Cleared per case, otherwise the counts and front() would include earlier traffic.
        instrument->received.clear();
        row->sendValue (36, c.subPacket, { 1 }, {});
        rig.settle();
        EXPECT_EQ (sent (0x78).size(), c.globalWrites);
        ASSERT_EQ (sent (36).size(), 1u);
        // The sequencer's block goes before the value.
        if (c.globalWrites > 0)
        {
            EXPECT_EQ (instrument->packetOf (instrument->received.front()), 0x78);
        }
    }
    EXPECT_EQ (core->sequencerController->sequencerData10.local_off_en, 1);
}

//==============================================================================
TEST_F (GeneralPanelTest, OpeningThePageReadsTheGlobalsAndTheAtrophyEntryMarksGeneral)
{
    writeModel ("test", R"({"devices":[{"devicename":"Test Synth","protocol":3,"modelid":["00","01","40"]}],"functions":[
        {"name":"General","type":0,"settings":[]},{"name":"Atrophy","type":0}]})");
    load();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("Test Synth"));
    auto recording = std::make_unique<RecordingGeneralController> (*core->findFunction ("Test Synth", "General"));
    // The reference is taken before the move, which leaves the local pointer null; the core owns
    // the controller from then on.
    auto& calls = *recording;
    core->generalController = std::move (recording);

    MainComponent main;
    main.navigate ("general_bt_id");
    EXPECT_TRUE (main.generalPanel->isVisible());
    EXPECT_EQ (calls.count ("readGlobalParameters"), 1);

    main.navigate ("atrophy_bt_id");
    EXPECT_TRUE (main.atrophyPanel->isVisible());
    EXPECT_FALSE (main.generalPanel->isVisible());
    // Still 1: opening the atrophy page must not read the globals again.
    EXPECT_EQ (calls.count ("readGlobalParameters"), 1);

    // The atrophy page lists what the instrument reported.
    EXPECT_TRUE (main.atrophyPanel->profileNames().isEmpty());
    // Set after the page was opened, so the names must be looked up on each call rather than kept
    // from opening.
    calls.atrophyNames = { "Dust", "Rust" };
    EXPECT_EQ (main.atrophyPanel->profileNames(), juce::StringArray ({ "Dust", "Rust" }));
}

TEST_F (GeneralPanelTest, RegistryRowsFollowTheControllersBroadcasts)
{
    auto& recording = useFunction (R"({"name":"General","type":0,"settings":[{"type":"pitchbend2","name":"PB2","pkt":5,"spkt":9}]})");
    auto page = std::make_unique<GeneralPanel>();
    auto* row = page->rows[1];
    ASSERT_NE (row->comboBox, nullptr);

    nodeFor ("PB2").setProperty ("value", 5, nullptr);
    // Changing the node is followed by a broadcast, which is delivered asynchronously and reaches
    // the row during pump().
    recording.sendChangeMessage();
    pump();
    EXPECT_EQ (row->comboBox->getSelectedItemIndex(), 5);

    // A page gone takes its rows out of the controller's listeners.
    page.reset();
    // Nothing is asserted here: a row still registered would be called after its deletion, so
    // getting through the pump is the check.
    recording.sendChangeMessage();
    pump();
}
