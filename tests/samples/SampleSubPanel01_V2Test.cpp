/*
 * Follows one sample through the single-sample page: chosen in a dialog, converted by the
 * controller, shown, named, played and sent to a simulated drum. The page keeps the chosen file
 * for the wave view, while the info line and the upload use the controller's converted reader.
 * Results reach the page as messages, so choose waits for the worker and then settles, and the
 * upload tests advance the rig's time so that the page and the drum can react. Where a simulated
 * sample memory is used, it is set up before the send button is clicked.
 */
#include "samples/SampleSubPanel01_V2.h"

#include "app/MouseEvents.h"
#include "samples/SampleController.h"
#include "samples/SampleDisplayRules.h"
#include "support/OnDisplay.h"
#include "support/RecordingFileChooserSink.h"
#include "support/SimulatedSampleMemory.h"
#include "samples/SamplePageFixture.h"

class SampleSubPanel01_V2Test : public SamplePageFixture
{
protected:
    void open (bool demo)
    {
        openModel (demo);
        page = std::make_unique<SampleSubPanel01_V2>();
        // This width makes the wave view 680 wide, and the zoom test at the end counts on that.
        page->setSize (720, 580);
        // The sample page makes its attached sub-page visible; the sub-page follows the controller only then.
        page->setVisible (true);
    }

    /** Opens the file through the page's dialog and waits for the controller's conversion. */
    void choose (const juce::File& file)
    {
        page->openButton.triggerClick();
        rig.settle();
        // This leaves only choose, not the calling test, so a dialog that fails to open also shows
        // up in the checks that follow.
        ASSERT_TRUE (chooser.isOpen());
        chooser.answer (file);
        // The conversion ends on the worker; the settle that follows brings its result to the
        // page.
        ASSERT_TRUE (controller().waitForConversions (10000));
        rig.settle();
    }

    void TearDown() override
    {
        // The page is destroyed while the controller and the core are still there.
        page.reset();
        SamplePageFixture::TearDown();
    }

    RecordingFileChooserSink chooser;
    std::unique_ptr<SampleSubPanel01_V2> page;
};

TEST_F (SampleSubPanel01_V2Test, AChosenFileShowsItsNameWaveAndDeviceFormat)
{
    open (false);
    core->setLastPath (temp.get().getFullPathName());
    // 50000 mono frames of 16 bits are the 100000 bytes the info line must show, which reads as
    // 97.7 KB.
    const auto file = writeWave ("kick.wav", 24000, 1, 50000);
    choose (file);

    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Choose a WAV file...");
    EXPECT_EQ (chooser.requests[0].pattern, "*.wav,*.WAV");
    EXPECT_EQ (chooser.requests[0].startFolder, temp.get());
    EXPECT_EQ (page->fileNameLabel.getText(), "kick.wav");
    EXPECT_EQ (page->folderLabel.getText(), file.getParentDirectory().getFullPathName());
    EXPECT_EQ (page->currentFilePath, file.getFullPathName());
    EXPECT_EQ (page->waveformView.getPeaks().peaks.size(), 2000u);
    EXPECT_EQ (page->infoLabel.getText(), SampleDisplayRules::infoLine (24000, 16, 100000));
    EXPECT_EQ (page->nameEditor.getText(), "kick");
    EXPECT_EQ (page->charCountLabel.getText(), "4 / 16");
    EXPECT_TRUE (page->sendButton.isEnabled());
    EXPECT_TRUE (page->playButton.isEnabled());
    // The chooser is released once it has answered, so the button can open a new one.
    EXPECT_EQ (page->fileChooser, nullptr);
}

TEST_F (SampleSubPanel01_V2Test, AConvertedFileReportsTheDeviceFormatAndTheLastPath)
{
    open (true);
    // Neither the rate nor the channel count fits the device, so the info line can only read 24.0
    // kHz if it describes the converted sample.
    const auto file = writeWave ("stereo/loop.wav", 44100, 2, 44100);
    choose (file);
    EXPECT_EQ (core->lastPath, file.getParentDirectory().getFullPathName());
    EXPECT_TRUE (page->infoLabel.getText().startsWith ("24.0 kHz")) << page->infoLabel.getText();
    EXPECT_TRUE (page->infoLabel.getText().contains ("16-bit"));
    // The view shows the file as chosen: one second of 44100 stereo frames.
    EXPECT_NEAR (page->waveformView.getPeaks().durationSeconds, 1.0, 1.0e-9);
    EXPECT_TRUE (page->sendButton.isEnabled());
}

TEST_F (SampleSubPanel01_V2Test, ACancelledOrMissingFileChangesNothing)
{
    open (false);
    // An empty File is what a cancelled dialog returns; the second answer names a file that does
    // not exist. Both must leave the page untouched and release the chooser.
    for (const auto& answer : { juce::File(), temp.file ("missing.wav") })
    {
        page->openButton.triggerClick();
        rig.settle();
        chooser.answer (answer);
        rig.settle();
        EXPECT_TRUE (page->fileNameLabel.getText().isEmpty());
        EXPECT_TRUE (page->currentFilePath.isEmpty());
        EXPECT_FALSE (page->sendButton.isEnabled());
        EXPECT_EQ (page->fileChooser, nullptr);
    }
}

TEST_F (SampleSubPanel01_V2Test, ARefusedFileEmptiesThePage)
{
    open (false);
    // A good file is loaded first, so the page has something to lose when the next one is refused.
    choose (writeWave ("small.wav", 24000, 1, 1000));
    ASSERT_TRUE (page->sendButton.isEnabled());
    // 1000 mono frames of 16 bits take 2000 bytes, far above this limit. The earlier sample must
    // not stay on the page, or it could be sent in place of the refused one.
    controller().maxSampleBytes = 100;
    choose (writeWave ("big.wav", 24000, 1, 1000));
    EXPECT_EQ (controller().sampleReader, nullptr);
    EXPECT_FALSE (page->sendButton.isEnabled());
    EXPECT_FALSE (page->playButton.isEnabled());
    EXPECT_TRUE (page->fileNameLabel.getText().isEmpty());
    EXPECT_TRUE (page->infoLabel.getText().isEmpty());
    EXPECT_TRUE (page->nameEditor.getText().isEmpty());
    EXPECT_TRUE (page->waveformView.getPeaks().peaks.empty());
    EXPECT_TRUE (page->currentFilePath.isEmpty());
}

TEST_F (SampleSubPanel01_V2Test, TheNameKeepsSixteenCharactersAndIsCommittedOnEveryWay)
{
    open (false);
    choose (writeWave ("snare.wav", 24000, 1, 1000));
    // Nine letters of two bytes each. Typed twice they make 18 characters, of which 16 are kept.
    const juce::String accented (juce::CharPointer_UTF8 ("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"));
    struct Case { juce::String typed, kept; std::function<void (SampleSubPanel01_V2&)> commit; };
    // A name reaches the controller by the Return key, by a direct commit or by a mouse click on
    // the page beside the editor. An empty name is committed like any other and does not leave the
    // old one in place.
    const Case cases[] = {
        { "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", [] (SampleSubPanel01_V2& p) { p.nameEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); } },
        { accented + accented, (accented + accented).substring (0, 16), [] (SampleSubPanel01_V2& p) { p.commitSampleName(); } },
        { "Snare Top", "Snare Top", [] (SampleSubPanel01_V2& p) { p.mouseUp (mouseEventAt (p, { 400, 500 })); } },
        { "", "", [] (SampleSubPanel01_V2& p) { p.commitSampleName(); } },
    };
    for (auto& c : cases)
    {
        // The true sends the editor's change notification, without which the page would neither
        // shorten the text nor update the count.
        page->nameEditor.setText (c.typed, true);
        rig.settle();
        EXPECT_EQ (page->nameEditor.getText(), c.kept);
        EXPECT_EQ (page->charCountLabel.getText(), SampleDisplayRules::charCountText (c.kept));
        c.commit (*page);
        rig.settle();
        EXPECT_EQ (controller().sampleName, c.kept);
    }
}

TEST_F (SampleSubPanel01_V2Test, DemoModeRefusesTheUploadButOpensAndEdits)
{
    open (true);
    choose (writeWave ("tom.wav", 24000, 1, 2000));
    page->nameEditor.setText ("Low Tom", true);
    page->sendButton.triggerClick();
    rig.settle();
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Not available in demo");
    EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Sample upload")) << dialogs.requests[0].text;
    // The name was committed although the upload was refused, so the edit is not lost.
    EXPECT_EQ (controller().sampleName, "Low Tom");
    EXPECT_FALSE (page->isSending);
    EXPECT_FALSE (controller().uploadStarted);
}

TEST_F (SampleSubPanel01_V2Test, TheProgressShowsFromTheHeaderUntilTheUploadEnds)
{
    open (false);
    // A drum that takes the sample messages and answers none: the test moves the fraction itself.
    SimulatedSampleMemory memory (*drum, 16, 12);
    // With no answers from the drum the upload cannot move on by itself, and the fractions set
    // below stay as the test wrote them.
    memory.status = SimulatedSampleMemory::silent;
    choose (writeWave ("hat.wav", 24000, 1, 1000));
    // The last upload's fraction of 1 must not end the display before the header is answered.
    controller().uploadProgress = 1.0;
    page->sendButton.triggerClick();
    rig.settle();
    ASSERT_TRUE (controller().uploadStarted);
    // 0.0 and 0.999 are the edges: a transfer that has not moved yet and one almost done both
    // still count as sending.
    for (double fraction : { 0.0, 0.379, 0.999 })
    {
        controller().uploadProgress = fraction;
        rig.advance (50);
        EXPECT_TRUE (page->isSending) << fraction;
    }
    controller().uploadProgress = 1.0;
    rig.advance (50);
    EXPECT_FALSE (page->isSending);

    // An upload that ends without reaching 1 (refused, or the device fell silent) ends it too.
    page->isSending = false;
    page->sendButton.triggerClick();
    rig.settle();
    controller().uploadProgress = 0.5;
    // The upload is over although its fraction stands at 0.5, so the page must look at this flag
    // as well as at the fraction, or the progress would stay on screen.
    controller().uploadStarted = false;
    rig.advance (50);
    EXPECT_FALSE (page->isSending);
}

TEST_F (SampleSubPanel01_V2Test, ThePKeyNeedsAFileAndAnOutputDevice)
{
    open (false);
    // False hands the key back as not used. Without a file P has nothing to play, and Q is not a
    // key of this page.
    EXPECT_FALSE (page->keyPressed (juce::KeyPress ('P')));
    EXPECT_FALSE (page->keyPressed (juce::KeyPress ('Q')));
    choose (writeWave ("clap.wav", 24000, 1, 24000));
    // The key counts as used once a file is loaded, even if the audio output then fails to open.
    EXPECT_TRUE (page->keyPressed (juce::KeyPress ('P')));
    rig.settle();
    // Without a sound card the preview says so and plays nothing; with one it plays.
    if (page->audioInitialised)
        EXPECT_TRUE (page->isPlaying);
    else
    {
        ASSERT_EQ (dialogs.requests.size(), 1u);
        EXPECT_EQ (dialogs.requests[0].title, "Audio Error");
        EXPECT_TRUE (dialogs.requests[0].text.startsWith ("Could not open audio output:\n"));
        EXPECT_FALSE (page->isPlaying);
    }
}

TEST_F (SampleSubPanel01_V2Test, SendUploadsTheWholeSampleUnderTheCommittedName)
{
    open (false);
    SimulatedSampleMemory memory (*drum, 16, 12);
    // 2048 mono frames of 16 bits are 4096 bytes, which fill exactly two chunks. The number in the
    // file name must not reach the drum, because the typed name replaces it.
    choose (writeWave ("01-rim.wav", 24000, 1, 2048));
    page->nameEditor.setText ("Rim Shot", true);
    rig.settle();
    page->sendButton.triggerClick();
    rig.settle();
    EXPECT_TRUE (page->isSending);
    rig.advance (200);

    // The header and two chunks of 2048 bytes: the whole file, whatever the view showed.
    ASSERT_EQ (memory.headers.size(), 1u);
    ASSERT_EQ (memory.chunks.size(), 2u);
    // 2048 data bytes each, and the three padding bytes of the last 7-byte group.
    EXPECT_EQ (memory.chunks[0].size(), 2051);
    EXPECT_EQ (memory.chunks[1].size(), 2051);
    // The name starts at byte 16 of the header and goes out in capitals, though it was typed in
    // mixed case.
    EXPECT_EQ (juce::String ((const char*) memory.headers[0].begin() + 16, 8), "RIM SHOT");
    EXPECT_FALSE (page->isSending);
    ASSERT_FALSE (dialogs.requests.empty());
    EXPECT_EQ (dialogs.requests.back().text, "Sample Sent successfully!");
}

TEST_F (SampleSubPanel01_V2Test, ARefusedUploadEndsTheProgress)
{
    open (false);
    SimulatedSampleMemory memory (*drum, 16, 12);
    // The drum's first answer, the one to the header, is status 8. The upload has to stop there,
    // so no chunk may follow.
    memory.statuses = { 8 };
    choose (writeWave ("kick.wav", 24000, 1, 4096));
    page->sendButton.triggerClick();
    rig.settle();
    rig.advance (200);
    EXPECT_EQ (memory.headers.size(), 1u);
    EXPECT_TRUE (memory.chunks.empty());
    EXPECT_FALSE (page->isSending);
    ASSERT_FALSE (dialogs.requests.empty());
    EXPECT_EQ (dialogs.requests.back().text, "The sample already exists.!");
}

TEST_F (SampleSubPanel01_V2Test, ALoadedWaveShowsTheDraggingHandUnderThePointer)
{
    // On a display the cursor is the window system's own (the framework decodes it from a picture).
    if (! OnDisplay::here())
        return;
    open (false);
    auto& view = page->waveformView;
    // The view chooses the cursor when the pointer enters, so the test enters again after loading
    // the file.
    view.mouseEnter (mouseEventAt (view, { 200, 50 }));
    EXPECT_EQ (view.getMouseCursor(), juce::MouseCursor::NormalCursor) << "no file, nothing to drag";

    choose (writeWave ("kick.wav", 24000, 1, 50000));
    view.mouseEnter (mouseEventAt (view, { 200, 50 }));
    EXPECT_EQ (view.getMouseCursor(), juce::MouseCursor::DraggingHandCursor);
    view.mouseExit (mouseEventAt (view, { 200, 50 }));
    EXPECT_EQ (view.getMouseCursor(), juce::MouseCursor::NormalCursor);
}

TEST_F (SampleSubPanel01_V2Test, TheWaveformViewZoomsAroundThePointerAndScrollsBackwards)
{
    open (true);
    auto& view = page->waveformView;
    // The empty braces zero the remaining wheel fields, so only deltaY differs between the two.
    juce::MouseWheelDetails up {}, down {};
    up.deltaY = 1.0f;
    down.deltaY = -1.0f;
    // Without a file the mouse does nothing.
    view.mouseWheelMove (mouseEventAt (view, { 200, 50 }), up);
    EXPECT_FALSE (view.getView().isZoomed());

    choose (writeWave ("ride.wav", 24000, 1, 24000));
    // The figures below rest on this width: the divisor 652 is the 680 pixels less 28.
    ASSERT_EQ (view.getWidth(), 680);
    // A wheel step keeps the place under the pointer fixed and shrinks the span to 0.8. At x = 5
    // that place is the very start of the file, so the start stays at exactly 0.
    view.mouseWheelMove (mouseEventAt (view, { 5, 50 }), up);
    EXPECT_DOUBLE_EQ (view.getView().start, 0.0);
    EXPECT_NEAR (view.getView().span(), 0.8, 1e-12);

    view.mouseDown (mouseEventAt (view, { 400, 50 }));
    view.mouseDrag (mouseEventAt (view, { 300, 50 }, true));
    // Dragging 100 pixels to the left moves the view forward by 100 / 652 of its span: 0.8 * 100 /
    // 652 is about 0.123.
    EXPECT_NEAR (view.getView().start, 0.8 * 100.0 / 652.0, 1e-12);
    // Now 500 pixels to the right of where the button went down, which would put the start below
    // zero. It stops at 0, and the span must stay 0.8 instead of shrinking at the edge.
    view.mouseDrag (mouseEventAt (view, { 900, 50 }, true));
    EXPECT_DOUBLE_EQ (view.getView().start, 0.0);
    EXPECT_NEAR (view.getView().span(), 0.8, 1e-12);

    // Only one step was zoomed in, so five steps out push well past the full view, which must stop
    // at exactly 0 to 1.
    for (int i = 0; i < 5; ++i)
        view.mouseWheelMove (mouseEventAt (view, { 340, 50 }), down);
    EXPECT_FALSE (view.getView().isZoomed());
    EXPECT_DOUBLE_EQ (view.getView().end, 1.0);
}
