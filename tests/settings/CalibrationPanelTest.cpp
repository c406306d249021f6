/*
 * Runs a CalibrationPanel against the core's calibration controller, with a simulated instrument
 * at the far end of the ports and with models and pictures written to a temporary folder. SetUp()
 * writes those files and loads them; open() then selects a device, builds the panel and marks how
 * many messages the instrument already has. After that the tests look controls up by name, click
 * them, advance the simulated time and compare the raw bytes that arrived past the mark. open()
 * must come before control(), click() and received(), which use what it creates; the last test
 * builds a whole MainComponent instead and sets the instrument up itself.
 */
#include "settings/CalibrationPanel.h"

#include "app/MainComponent.h"

#include "settings/CalibrationController.h"
#include "support/SimulatedCalibration.h"
#include "support/SimulatedCoreFixture.h"

namespace
{
using Bytes = std::vector<juce::uint8>;

// Both modelId and function are pasted into the JSON unquoted: modelId must be a list of quoted
// bytes such as "00","01","46", and function one complete object. The same id bytes come back in
// the frames that the tests compare.
juce::String model (const juce::String& name, int protocol, const juce::String& modelId, const juce::String& function)
{
    return R"({"devices":[{"devicename":")" + name + R"(","protocol":)" + juce::String (protocol)
         + R"(,"type":0,"modelid":[)" + modelId + R"(]}],"functions":[)" + function + "]}";
}

// One channel has three points and the other none, so switching between them shows both a rebuilt
// and an emptied set of toggles.
const juce::String fullFunction = R"({"name":"Calibration","type":0,"cvimage":"cv.png","cvchannels":[
    {"label":"Pitch","points":[{"name":"C1","value":0},{"name":"C3","value":1},{"name":"C5","value":2}]},
    {"label":"Gate","points":[]}]})";

Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

/** A 600 x 300 picture with a transparent margin, as the diagrams are drawn. */
void writeDiagram (const juce::File& file)
{
    // The last argument clears the pixels, which makes the 10 px border around the white area
    // transparent.
    juce::Image image (juce::Image::ARGB, 600, 300, true);
    image.clear ({ 10, 10, 580, 280 }, juce::Colours::white);
    // FileOutputStream does not create missing folders, so the parent has to exist before the
    // stream is opened.
    file.getParentDirectory().createDirectory();
    juce::FileOutputStream out (file);
    // A failed ASSERT leaves only this helper, not the SetUp() that called it; it also requires
    // the helper to return void.
    ASSERT_TRUE (out.openedOk());
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

/** The calibration page of each type over the core's calibration controller. */
class CalibrationPanelTest : public SimulatedCoreFixture
{
protected:
    // The function type chooses the page: 0 the full page, 1 the diagram alone, 2 the guided
    // buttons, and 7 stands for a type that has no page. load() comes last, when the models and
    // pictures are on disk. Some tests call this again after TearDown() to get a second page.
    void SetUp() override
    {
        writeModel ("tilde", model ("Tilde", 3, R"("00","01","46")", fullFunction));
        writeModel ("lumo", model ("Lumo R", 0, R"("00","7F","00")", fullFunction));
        writeModel ("plain", model ("Plain", 1, R"("00","01","47")", R"({"name":"Calibration","type":0})"));
        writeModel ("picture", model ("Picture", 4, R"("00","01","43")", R"({"name":"Calibration","type":1,"cvimage":"cv.png"})"));
        // No picture is written for this model, so its cvimage names a file that does not exist.
        writeModel ("lost", model ("Lost", 4, R"("00","01","44")", R"({"name":"Calibration","type":1,"cvimage":"none.png"})"));
        writeModel ("guided", model ("Guided", 3, R"("00","01","39")", R"({"name":"Calibration","type":2})"));
        writeModel ("odd", model ("Odd", 3, R"("00","01","38")", R"({"name":"Calibration","type":7})"));
        writeDiagram (temp.file ("Devices/tilde/cv.png"));
        writeDiagram (temp.file ("Devices/picture/cv.png"));
        load();
    }

    // Leaves the page settled and the message mark set. The connected path creates the instrument
    // and its calibration responder before connect(), so that there is something to answer; the
    // demo path creates neither.
    CalibrationPanel& open (const juce::String& name, bool connected = true)
    {
        if (connected)
        {
            synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
            teacher = std::make_unique<SimulatedCalibration> (*synth);
            EXPECT_TRUE (connect());
        }
        else
        {
            EXPECT_TRUE (core->gotoDemoDeviceByName (name));
        }
        panel = std::make_unique<CalibrationPanel>();
        panel->setBounds (160, 0, 800, 600);
        rig.settle(); // the channel list's first choice arrives asynchronously
        // Connecting has already caused traffic, which the mark leaves out. With no instrument the
        // mark is 0, and received() must not be called then because it dereferences synth.
        before = synth != nullptr ? synth->received.size() : 0;
        return *panel;
    }

    // The panel goes before the base class takes the core down, since the panel works on the
    // core's controller. Clearing it when no page was opened does nothing, so tests may call this
    // at any point.
    void TearDown() override
    {
        panel = nullptr;
        SimulatedCoreFixture::TearDown();
    }

    template <typename T = juce::Component>
    T& control (const juce::String& name)
    {
        // The cast gives null both for an unknown name and for a control of another type, so the
        // exception covers both. Callers get a reference without checking it, and EXPECT_NO_THROW
        // serves as a test for presence.
        auto* found = dynamic_cast<T*> (panel->findControl (name));
        if (found == nullptr)
            throw std::runtime_error ("no control " + name.toStdString());
        return *found;
    }

    // Walks point0, point1 and so on up to the first missing one and marks a toggle that is on
    // with a star, for example "C3*". An empty result means that there is no point0.
    juce::StringArray toggleTexts()
    {
        juce::StringArray texts;
        for (int i = 0; auto* toggle = dynamic_cast<juce::ToggleButton*> (panel->findControl ("point" + juce::String (i))); ++i)
            texts.add (toggle->getButtonText() + (toggle->getToggleState() ? "*" : ""));
        return texts;
    }

    void click (const juce::String& name)
    {
        // triggerClick() only posts the click; without settling, the button's handler would not
        // have run when the test checks its effect.
        control<juce::Button> (name).triggerClick();
        rig.settle();
    }

    // Returns each message once. If the mark is 5 and the instrument now holds 7, the result is
    // messages 5 and 6, the mark becomes 7, and a second call returns nothing.
    std::vector<Bytes> received()
    {
        rig.settle();
        std::vector<Bytes> out;
        for (; before < synth->received.size(); ++before)
            out.push_back (bytesOf (synth->received[before]));
        return out;
    }

    CalibrationController& calibration() { return *core->calibrationController; }

    // The responder is built on a reference to the instrument. Members are destroyed in reverse
    // order, so it goes before the instrument does.
    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<SimulatedCalibration> teacher;
    std::unique_ptr<CalibrationPanel> panel;
    // Index of the first message in synth->received that received() has not returned yet.
    size_t before = 0;
};

TEST_F (CalibrationPanelTest, TheFullPageHasEveryStepAndTheDiagram)
{
    auto& page = open ("Tilde");
    for (auto* name : { "start", "channel", "coarseGroup", "fineGroup", "coarse_decrement", "coarse_increment",
                        "fine_decrement", "fine_increment", "save", "default", "exit", "diagram" })
        EXPECT_NO_THROW (control (name)) << name;
    // The parent matters because a component's bounds count from its parent's corner, not from the
    // page's.
    EXPECT_EQ (control<juce::TextButton> ("coarse_increment").getParentComponent(), &control ("coarseGroup"));
    EXPECT_EQ (control ("fine_decrement").getBounds(), juce::Rectangle<int> (10, 20, 100, 30));

    auto& channel = control<juce::ComboBox> ("channel");
    EXPECT_EQ (channel.getNumItems(), 2);
    EXPECT_EQ (channel.getItemText (1), "Gate");
    // Combo box ids start at 1, as 0 means no selection; id 1 is "Pitch" here.
    EXPECT_EQ (channel.getSelectedId(), 1);
    EXPECT_EQ (toggleTexts(), juce::StringArray ({ "C1*", "C3", "C5" }));

    // The diagram keeps its proportions in whole multiples of 300 px, on a card for its clear edge.
    auto& diagram = control<juce::ImageComponent> ("diagram");
    EXPECT_EQ (diagram.getWidth(), 600);
    EXPECT_EQ (diagram.getHeight(), 300);
    // The file is 600 wide and the image shown is 630, so the card adds 30 px to the picture,
    // while the component itself stays at 600.
    EXPECT_EQ (diagram.getImage().getWidth(), 630);
    EXPECT_GE (diagram.getY(), control ("save").getBottom());
    EXPECT_LE (diagram.getBottom(), page.getHeight());
    EXPECT_TRUE (page.getLocalBounds().contains (control ("coarseGroup").getBounds()));
}

TEST_F (CalibrationPanelTest, AChannelChoiceRebuildsThePointsAndSendsNothing)
{
    open ("Tilde");
    auto& channel = control<juce::ComboBox> ("channel");
    // Point 2 exists in "Pitch" but not in "Gate", so this index would be stale after the switch.
    calibration().currentPoint = 2;
    // The synchronous notification runs the page's handler inside this call, so the checks need no
    // settling.
    channel.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (calibration().selectedChannel, 1);
    EXPECT_TRUE (toggleTexts().isEmpty());

    channel.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (toggleTexts(), juce::StringArray ({ "C1*", "C3", "C5" }));
    // The next value goes to the point the page shows, not to one of the other channel.
    EXPECT_EQ (calibration().currentPoint, 0);
    EXPECT_TRUE (received().empty());
}

TEST_F (CalibrationPanelTest, ControlsFollowTheCalibrationState)
{
    open ("Tilde");
    const juce::StringArray others { "channel", "coarse_decrement", "coarse_increment", "fine_decrement",
                                     "fine_increment", "save", "default", "exit", "point0", "point1", "point2" };
    EXPECT_TRUE (control ("start").isEnabled());
    for (auto& name : others)
        EXPECT_TRUE (control (name).isEnabled()) << name; // before the first refresh

    // Without calibration the refresh leaves "start" as the one usable control of those listed.
    panel->updateUIStatus();
    EXPECT_TRUE (control ("start").isEnabled());
    for (auto& name : others)
        EXPECT_FALSE (control (name).isEnabled()) << name;

    // Calibrating, as the instrument reports after "start".
    calibration().currentPoint = 1;
    click ("start");
    // Gives the instrument time to report. updateUIStatus() is not called again, so the checks
    // below also show that the page follows the report by itself.
    rig.advance (1500, 10);
    ASSERT_TRUE (calibration().calibrating);
    EXPECT_FALSE (control ("start").isEnabled());
    for (auto& name : others)
        EXPECT_TRUE (control (name).isEnabled()) << name;
    EXPECT_EQ (toggleTexts(), juce::StringArray ({ "C1", "C3*", "C5" }));
}

TEST_F (CalibrationPanelTest, ButtonsSendThroughTheController)
{
    open ("Tilde");
    calibration().currentPoint = 0;
    click ("point2");
    EXPECT_EQ (calibration().currentPoint, 2);
    EXPECT_TRUE (received().empty()); // the packet protocol selects a point with its next value

    click ("default");
    // One click gives two frames, compared in order. Both carry the model id 00 01 46 written in
    // SetUp().
    EXPECT_EQ (received(), (std::vector<Bytes> { { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x46, 0x00, 0x0D, 0x20, 0, 0, 0, 0, 0, 0xF7 },
                                                 { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x46, 0x00, 0x0D, 0, 2, 0, 0, 0, 1, 0xF7 } }));
    EXPECT_TRUE (calibration().midiQueue.empty());
}

TEST_F (CalibrationPanelTest, LumoRTogglesAndExitActAtOnce)
{
    // This model has protocol 0, where a point is chosen by MIDI notes and not by packets.
    open ("Lumo R");
    click ("start");
    rig.advance (1000, 10);
    ASSERT_TRUE (calibration().calibrating);
    // Drops what "start" sent, so that the next comparison holds the messages of the toggle alone.
    received();

    click ("point2");
    EXPECT_EQ (calibration().currentPoint, 2);
    // The notes wait in the queue until its timer fires, hence the advance before they are
    // compared: note 64 on with velocity 100, then the same note off.
    EXPECT_TRUE (calibration().isQueueTimerRunning());
    rig.advance (1000, 10);
    EXPECT_EQ (received(), (std::vector<Bytes> { { 0x90, 0x40, 0x64 }, { 0x80, 0x40, 0x40 } }));

    click ("exit");
    // Only click() has settled the page and no time was advanced, so the change comes from the
    // click itself.
    EXPECT_TRUE (control ("start").isEnabled()); // without waiting for a report
    EXPECT_FALSE (control ("exit").isEnabled());
    EXPECT_FALSE (control ("point2").isEnabled());
    EXPECT_EQ (toggleTexts(), juce::StringArray ({ "C1*", "C3", "C5" }));
}

TEST_F (CalibrationPanelTest, StartInDemoTellsWhyAndSendsNothing)
{
    open ("Lumo R", false);
    click ("start");
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
    // There is no instrument in demo to ask for messages, so the controller's queue is checked
    // instead.
    EXPECT_TRUE (calibration().midiQueue.empty());
}

TEST_F (CalibrationPanelTest, AModelWithoutChannelsHidesTheChannelChoice)
{
    open ("Plain");
    EXPECT_FALSE (control ("channel").isVisible());
    EXPECT_TRUE (toggleTexts().isEmpty());
    // No picture: an empty square.
    EXPECT_FALSE (control<juce::ImageComponent> ("diagram").getImage().isValid());
    EXPECT_EQ (control ("diagram").getBounds().getWidth(), 300);
}

TEST_F (CalibrationPanelTest, TheDiagramPageShowsOnlyTheDiagram)
{
    auto& page = open ("Picture");
    ASSERT_EQ (page.getNumChildComponents(), 1);
    auto& diagram = control<juce::ImageComponent> ("diagram");
    EXPECT_EQ (diagram.getBounds().getWidth(), 600);
    // The page is 600 high: its middle is 300, and the margin moves the centre to 310.
    EXPECT_EQ (diagram.getBounds().getCentreY(), 300 + 10); // centred below its top margin
    // This page has no buttons or toggles, and the refresh must cope with their absence.
    page.updateUIStatus(); // nothing to enable

    // Rebuilds the fixture by hand for a second model in the same test; the framework's own
    // TearDown() still follows at the end.
    TearDown();
    SetUp();
    open ("Lost");
    EXPECT_EQ (control ("diagram").getBounds().getWidth(), 300);
    EXPECT_EQ (control ("diagram").getBounds().getHeight(), 300);
}

TEST_F (CalibrationPanelTest, TheGuidedPageAsksTheInstrumentForItsCalibration)
{
    for (bool connected : { true, false })
    {
        SCOPED_TRACE (connected ? "connected" : "demo");
        TearDown();
        SetUp();
        open ("Guided", connected);
        auto& status = control<juce::Label> ("status");
        EXPECT_EQ (status.getText(), "Current calibration:None");
        // The names come from the controller itself, so a calibration added there must have a
        // button here too.
        for (auto& name : CalibrationController::deviceCalibrationNames())
            EXPECT_NO_THROW (control<juce::TextButton> (name));

        click ("Mod Wheel");
        if (connected)
        {
            EXPECT_EQ (status.getText(), "Current calibration:Mod Wheel");
            EXPECT_TRUE (dialogs.requests.empty());
            EXPECT_EQ (received(), (std::vector<Bytes> { { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x04, 0x02, 0xF7 } }));
        }
        else
        {
            // Nothing reaches a device that is not there: the page says so and claims no calibration.
            EXPECT_EQ (status.getText(), "Current calibration:None");
            ASSERT_EQ (dialogs.requests.size(), 1u);
            EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
            EXPECT_EQ (dialogs.requests[0].text, "Calibration needs a connected Guided. Connect the device to use this feature.");
        }
    }
}

TEST_F (CalibrationPanelTest, AnUnknownTypeBuildsNothing)
{
    EXPECT_EQ (open ("Odd").getNumChildComponents(), 0);
}

TEST_F (CalibrationPanelTest, ChoosingThePageRefreshesItThenAsksForTheMode)
{
    synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("Tilde"));
    teacher = std::make_unique<SimulatedCalibration> (*synth);
    ASSERT_TRUE (connect());
    auto main = std::make_unique<MainComponent>();
    rig.settle();
    // Marked after the main window is built, so that only messages caused by navigate() are
    // compared.
    before = synth->received.size();
    synth->inject (SimulatedInstrument::Fault::drop); // the report stays out: the refresh alone is seen

    main->navigate ("calibration_bt_id");
    auto* page = main->calibrationPanel.get();
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->isVisible());
    // Before its first refresh a page has all of these enabled, so a disabled "save" proves that
    // navigate() refreshed it.
    EXPECT_TRUE (page->findControl ("start")->isEnabled());
    EXPECT_FALSE (page->findControl ("save")->isEnabled());
    EXPECT_EQ (received(), (std::vector<Bytes> { { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x46, 0x00, 0x02, 0xF7 } }));
    // The request went out but its report was dropped, so the controller is still waiting.
    EXPECT_TRUE (calibration().awaitingModeReport);
}
