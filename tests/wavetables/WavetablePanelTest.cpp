/*
 * Runs the wavetable page and its drawing code against a simulated instrument, with no window
 * open. The fixture writes a model, loads it, connects and then builds the page; the tests work
 * the page's boxes and editor and read the outcome from the controller reached through core. The
 * drawing test needs no fixture, as it fills controllers by hand and passes them to a static
 * function.
 */
#include "support/SimulatedCoreFixture.h"

#include "wavetables/WavetableController.h"
#include "wavetables/WavetablePanel.h"

/** The page on the wavetable synthesizer's controller, without a window. */
class WavetablePanelTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        // The model is written before load(), and the instrument is built after it because it
        // takes the device that core finds by name.
        writeModel ("orna", R"({"devices":[{"devicename":"ORNA","protocol":3,"modelid":["00","01","39"],"type":0}],
            "functions":[{"name":"Wavetable","type":0}]})");
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName ("ORNA"));
        ASSERT_TRUE (connect());
        page = std::make_unique<WavetablePanel>();
        page->setSize (800, 600);
    }

    void TearDown() override
    {
        // The page goes first, while the controller it works on is still up.
        page.reset();
        SimulatedCoreFixture::TearDown();
    }

    WavetableController& wavetable() { return *core->wavetableController; }

    // Synchronous notification runs the box's handlers before this returns, so a test can check
    // the controller on its next line.
    void choose (TopTitleComboBox& box, int index)
    {
        box.comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
    }

    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<WavetablePanel> page;
};

TEST_F (WavetablePanelTest, OptionsSetTheControllerAndDestinationsDecideTheKind)
{
    EXPECT_EQ (page->destinationBox.comboBox.getNumItems(), 98);
    choose (page->destinationBox, 34);
    EXPECT_EQ (wavetable().destination, 64);
    EXPECT_TRUE (wavetable().wavetableMode);
    choose (page->samplesBox, 4);
    EXPECT_EQ (wavetable().samplesPerWave, 2048);
    choose (page->destinationBox, 2);
    EXPECT_EQ (wavetable().destination, 32);
    EXPECT_FALSE (wavetable().wavetableMode);
    EXPECT_EQ (wavetable().samplesPerWave, 128) << "a transient is cut in packets of 128";
    EXPECT_EQ (page->samplesBox.comboBox.getSelectedItemIndex(), 4) << "the box keeps its choice";
    page->viewer.updateUI();
    EXPECT_FALSE (page->viewer.waveSlider.isEnabled());
    choose (page->resolutionBox, 1);
    EXPECT_EQ (wavetable().resolution, 16);

    EXPECT_TRUE (page->isInterestedInFileDrag ({ "/x/a.WAV" }));
    EXPECT_FALSE (page->isInterestedInFileDrag ({ "/x/a.wav", "/x/b.wav" }));
    EXPECT_FALSE (page->isInterestedInFileDrag ({ "/x/a.aif" }));
}

TEST_F (WavetablePanelTest, TheNameIsCutWhileTypedAndTakenOnReturn)
{
    // Passing true makes the editor notify its listeners, which starts the cut from 20 characters
    // to 16.
    page->nameField.editor.setText ("Twenty characters!!!", true);
    rig.settle(); // the editor tells its listeners asynchronously
    EXPECT_EQ (page->nameField.editor.getText(), "Twenty character");
    EXPECT_EQ (wavetable().slotName, "");
    page->textEditorReturnKeyPressed (page->nameField.editor);
    EXPECT_EQ (wavetable().slotName, "Twenty character");
}

TEST_F (WavetablePanelTest, BecomingVisibleAsksForTheSlotNames)
{
    synth->received.clear();
    // JUCE reports a visibility change only when the flag really changes, so the page is hidden
    // before it is shown.
    page->setVisible (false);
    page->setVisible (true);
    rig.settle();
    ASSERT_EQ (synth->received.size(), 1u);
    // Counted from zero, bytes 4 to 6 repeat the modelid from SetUp, so the two must change
    // together.
    const juce::uint8 request[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x5F, 0xF7 };
    ASSERT_EQ (synth->received[0].getRawDataSize(), (int) sizeof (request));
    EXPECT_EQ (std::memcmp (synth->received[0].getRawData(), request, sizeof (request)), 0);
}

TEST (WaveCanvas, PointsOfAWaveOrATransient)
{
    WavetableController c;
    for (int i = 0; i < 3 * 2048; ++i)
        c.displaySamples.add (i / 2048 + 1); // wave w holds the value w + 1
    // Index 4 means 2048 samples a wave, so offset 2 starts at sample 4096, where the value is 3.
    c.sampleCountIndex = 4;
    c.waveOffset = 2;
    auto points = WaveCanvas::pointsFor (c);
    ASSERT_EQ (points.size(), 256);
    EXPECT_EQ (points[0], 3.0);
    c.waveOffset = 5;
    EXPECT_EQ (WaveCanvas::pointsFor (c)[10], 0.0) << "beyond the file";
    c.flip = true;
    c.waveOffset = 63;
    EXPECT_EQ (WaveCanvas::pointsFor (c)[0], 1.0) << "slider 63 shows wave 0 when flipped";

    WavetableController small;
    for (int i = 0; i < 128; ++i)
        small.displaySamples.add (i);
    // 128 samples are stretched over 256 points, so points 2 and 3 both show sample 1.
    points = WaveCanvas::pointsFor (small);
    ASSERT_EQ (points.size(), 256);
    EXPECT_EQ (points[2], 1.0);
    EXPECT_EQ (points[3], 1.0);

    WavetableController transient;
    transient.wavetableMode = false;
    for (int i = 0; i < 8192; ++i)
        transient.displaySamples.add (i < 32 ? 2.0 : 0.0);
    // 8192 samples over 256 points make 32 a point, so the run of 2.0 fills just point 0, and
    // flipping moves it to point 255.
    points = WaveCanvas::pointsFor (transient);
    ASSERT_EQ (points.size(), 256);
    EXPECT_EQ (points[0], 2.0);
    transient.flip = true;
    EXPECT_EQ (WaveCanvas::pointsFor (transient)[255], 2.0);
}
