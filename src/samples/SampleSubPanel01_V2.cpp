/*
 * Runs the single-file page. A chosen WAV file goes to the waveform view and to the sample
 * controller; the controller's change messages then bring the converted sample's data into the
 * labels and enable Play and Send. The preview plays the file from disk through a reader source, a
 * transport and a read-ahead thread, apart from the controller's converted data. One timer
 * repaints the page while a conversion or an upload runs, and both the timer and paint notice when
 * an upload has ended.
 */
#include "samples/SampleSubPanel01_V2.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "samples/SampleController.h"
#include "samples/SamplePreviewAudio.h"
#include "samples/SampleDisplayRules.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int progressPollMs = 50;
// About 1.5 seconds of audio at 44100 Hz, which the read-ahead thread keeps buffered.
constexpr int readAheadSamples = 65536;
constexpr int previewKeyCode = 80; // P

// Null when the core or its sample controller does not exist. Callers ask again at each use and
// test the result instead of keeping the pointer.
SampleController* controller()
{
    auto* core = CoreController::getInstanceIfExists();
    return core != nullptr ? core->sampleController.get() : nullptr;
}

void styleLabel (juce::Label& label, juce::Font font, juce::Colour colour)
{
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (juce::Justification::centredLeft);
}

void styleThemeButton (juce::TextButton& button)
{
    using namespace Zandorvik;
    button.setColour (juce::TextButton::buttonColourId, themeColour600);
    button.setColour (juce::TextButton::buttonOnColourId, themeColour700);
    button.setColour (juce::TextButton::textColourOffId, greyColour1000);
    button.setColour (juce::TextButton::textColourOnId, greyColour1000);
}

juce::String symbol (juce::juce_wchar character)
{
    return juce::String::charToString (character);
}
} // namespace

SampleSubPanel01_V2::SampleSubPanel01_V2()
{
    using namespace Zandorvik;
    // Without focus the page would not get the P key in keyPressed.
    setWantsKeyboardFocus (true);

    styleThemeButton (openButton);
    openButton.onClick = [this] { openWaveFile(); };
    styleLabel (fileNameLabel, juce::Font (15.0f, juce::Font::bold), greyColour200);
    styleLabel (folderLabel, juce::Font (11.0f), greyColour500);
    playButton.setEnabled (false);
    playButton.onClick = [this] { togglePlayback(); };
    styleLabel (infoLabel, juce::Font (13.0f), greyColour600);
    nameCaption.setText ("Sample Name", juce::dontSendNotification);
    styleLabel (nameCaption, juce::Font (13.0f), greyColour600);

    nameEditor.setColour (juce::TextEditor::textColourId, greyColour200);
    nameEditor.setColour (juce::TextEditor::backgroundColourId, greyColour800);
    nameEditor.setColour (juce::TextEditor::outlineColourId, greyColour300);
    nameEditor.setColour (juce::TextEditor::focusedOutlineColourId, themeColour600);
    nameEditor.setJustification (juce::Justification::centredLeft);
    // Text over the limit is cut while typing. The false passed to setText suppresses a further
    // change message, so the cut does not call this handler again.
    nameEditor.onTextChange = [this] {
        const auto text = nameEditor.getText();
        if (text.length() > SampleDisplayRules::maxNameLength)
            nameEditor.setText (SampleDisplayRules::cutName (text), false);
        updateCharCount();
    };
    nameEditor.onReturnKey = [this] { commitSampleName(); };
    styleLabel (charCountLabel, juce::Font (10.0f), greyColour400);

    sendButton.setButtonText ("Send to Device  " + symbol (0x25B6));
    styleThemeButton (sendButton);
    sendButton.setEnabled (false);
    sendButton.onClick = [this] { sendToDevice(); };

    for (auto* child : std::initializer_list<juce::Component*> { &openButton, &fileNameLabel, &folderLabel, &playButton, &waveformView, &infoLabel,
                                                                 &separatorLine, &nameCaption, &nameEditor, &charCountLabel, &sendButton })
        addAndMakeVisible (child);

    formatManager.registerBasicFormats();
    // The transport buffers on this thread, so it runs for as long as the page lives.
    readAheadThread.startThread();
    transportSource.addChangeListener (this);
    if (auto* sample = controller())
        sample->addChangeListener (this);
    updateCharCount();
    updatePlayButton();
}

SampleSubPanel01_V2::~SampleSubPanel01_V2()
{
    // The order matters. The timer stops before anything it looks at goes away, the transport lets
    // go of the reader source before that is deleted, and the device closes while player and
    // transport still exist. The thread stops after that, when no source is left for it to read.
    progressTimer.stop();
    transportSource.removeChangeListener (this);
    transportSource.stop();
    transportSource.setSource (nullptr);
    readerSource.reset();
    // The output is opened at the first preview, so a page that played nothing has no device to
    // close.
    if (audioInitialised)
        SamplePreviewAudio::close (deviceManager, sourcePlayer, *this);
    readAheadThread.stopThread (2000);
    if (auto* sample = controller())
        sample->removeChangeListener (this);
}

//==============================================================================
void SampleSubPanel01_V2::resized()
{
    // The header texts end just before the play button: at a width of 600 they run from 164 to
    // 538, and the button starts at 546.
    const int w = getWidth();
    openButton.setBounds (20, 14, 130, 34);
    playButton.setBounds (w - 54, 14, 34, 34);
    fileNameLabel.setBounds (164, 16, w - 226, 18);
    folderLabel.setBounds (164, 36, w - 226, 14);
    waveformView.setBounds (20, 62, w - 40, 160);
    infoLabel.setBounds (20, 236, w - 40, 22);
    separatorLine.setBounds (20, 272, w - 40, 1);
    nameCaption.setBounds (20, 299, 100, 18);
    nameEditor.setBounds (128, 290, 220, 34);
    charCountLabel.setBounds (356, 302, 38, 14);
    sendButton.setBounds (w - 190, 290, 170, 34);
}

void SampleSubPanel01_V2::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
    auto* sample = controller();
    if (sample == nullptr)
        return;
    // An upload takes precedence over a conversion, as both draw their bar in the same place.
    if (isSending)
    {
        // This may clear isSending, hence the second test: a repaint between two polls then draws
        // no bar for an upload that is over.
        checkSendingEnded();
        if (isSending)
        {
            // The header's acknowledgement leaves the last upload's fraction: show 0 until data moves.
            const auto fraction = juce::jlimit (0.0, 1.0, sample->uploadProgress);
            paintProgress (g, fraction, SampleDisplayRules::sendingText (fraction));
        }
    }
    else if (sample->isConverting())
    {
        const auto done = sample->getConversionProgress();
        paintProgress (g, done, SampleDisplayRules::convertingText (done));
    }
}

void SampleSubPanel01_V2::paintProgress (juce::Graphics& g, double fraction, const juce::String& text)
{
    using namespace Zandorvik;
    const float trackWidth = (float) (getWidth() - 40);
    g.setColour (greyColour200);
    g.fillRoundedRectangle (20.0f, 336.0f, trackWidth, 4.0f, 2.0f);
    g.setColour (themeColour500);
    g.fillRoundedRectangle (20.0f, 336.0f, trackWidth * (float) fraction, 4.0f, 2.0f);
    g.setColour (greyColour500);
    g.setFont (juce::Font (11.0f));
    g.drawText (text, juce::Rectangle<int> (20, 344, getWidth() - 40, 14),
                juce::Justification::centredLeft, true);
}

void SampleSubPanel01_V2::timerCallback()
{
    // Requested before the timer can stop, so the last tick also redraws the page and wipes the
    // bar.
    repaint();
    checkSendingEnded();
    auto* sample = controller();
    if (! isSending && (sample == nullptr || ! sample->isConverting()))
        progressTimer.stop();
}

// Reached from the timer and from paint; the first call that finds the upload over clears the
// flag, and later calls return at once. A controller that no longer exists counts as an ended
// upload.
void SampleSubPanel01_V2::checkSendingEnded()
{
    auto* sample = controller();
    if (! isSending || (sample != nullptr && SampleDisplayRules::isUploadRunning (sample->uploadStarted, sample->uploadProgress)))
        return;
    isSending = false;
    progressTimer.stop();
    repaint();
}

//==============================================================================
void SampleSubPanel01_V2::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The transport, the device manager and the controller all report here; whatever is not one of
    // the first two is taken for the controller.
    if (source == &transportSource)
    {
        // Catches a preview that ran to its end or was stopped by togglePlayback. After
        // stopPreview the flag is already false, so the late message changes nothing.
        if (! transportSource.isPlaying() && isPlaying)
        {
            isPlaying = false;
            updatePlayButton();
        }
        return;
    }
    if (source == &deviceManager)
    {
        // Losing the device during a preview ends it, and the cleared flag makes the next preview
        // open the output again.
        if (isPlaying && deviceManager.getCurrentAudioDevice() == nullptr)
        {
            stopPreview();
            audioInitialised = false;
        }
        return;
    }
    if (isVisible())
        showControllerSample();
}

// Brings the page in line with the controller. A sample counts as loaded only with both a reader
// and a name; otherwise preview, path, texts and waveform are all emptied and both buttons are
// disabled.
void SampleSubPanel01_V2::showControllerSample()
{
    auto* sample = controller();
    if (sample == nullptr)
        return;
    // A file handed over a moment ago is still being converted: keep showing it.
    if (sample->sampleReader == nullptr && sample->isConverting())
        return;

    const bool loaded = sample->sampleReader != nullptr && sample->sampleName.isNotEmpty();
    if (loaded)
    {
        const auto& reader = *sample->sampleReader;
        // A file name set by openFile stays; the sample name stands in only when the label is
        // empty.
        if (fileNameLabel.getText().isEmpty())
            fileNameLabel.setText (sample->sampleName, juce::dontSendNotification);
        infoLabel.setText (SampleDisplayRules::infoLine (reader.sampleRate, reader.bitsPerSample, reader.sampleData.size()),
                           juce::dontSendNotification);
        // Set without a change message, so onTextChange does not run and the count is refreshed
        // separately below.
        nameEditor.setText (sample->sampleName, false);
    }
    else
    {
        stopPreview();
        currentFilePath.clear();
        for (auto* label : { &fileNameLabel, &folderLabel, &infoLabel })
            label->setText ({}, juce::dontSendNotification);
        nameEditor.setText ({}, false);
        waveformView.reset();
        waveformView.repaint();
    }
    updateCharCount();
    sendButton.setEnabled (loaded);
    playButton.setEnabled (loaded);
    repaint();
}

//==============================================================================
void SampleSubPanel01_V2::openWaveFile()
{
    FileChooserSink::Request request;
    request.title = "Choose a WAV file...";
    // Only an absolute lastPath becomes the start folder, because juce::File expects absolute
    // paths; otherwise the folder is left empty.
    if (auto* core = CoreController::getInstanceIfExists())
        request.startFolder = juce::File::isAbsolutePath (core->lastPath) ? juce::File (core->lastPath) : juce::File();
    request.pattern = "*.wav,*.WAV";
    // The answer may come after the page has been deleted, and the pointer is then null.
    juce::Component::SafePointer<SampleSubPanel01_V2> safe (this);
    FileChooserSink::get().choose (fileChooser, request, [safe] (const juce::File& chosen) {
        if (safe != nullptr)
            safe->openFile (chosen);
    });
}

void SampleSubPanel01_V2::openFile (const juce::File& file)
{
    // With no existing file the page stays as it was and just the dialog is released.
    if (file == juce::File() || ! file.existsAsFile())
    {
        fileChooser.reset();
        return;
    }
    if (auto* core = CoreController::getInstanceIfExists())
        core->setLastPath (file.getParentDirectory().getFullPathName());
    // Filled before the controller gets the file, so that showControllerSample finds a file name
    // and does not write the sample name over it.
    fileNameLabel.setText (file.getFileName(), juce::dontSendNotification);
    folderLabel.setText (file.getParentDirectory().getFullPathName(), juce::dontSendNotification);
    stopPreview();
    currentFilePath = file.getFullPathName();
    // loadFile keeps the old peaks when it cannot read a file, so the view is emptied first.
    waveformView.reset();
    waveformView.loadFile (file);
    if (auto* sample = controller())
    {
        sample->setCurrtntFile (currentFilePath);
        // Resampling a long file takes a while: its progress shows until the controller answers.
        if (sample->isConverting())
        {
            infoLabel.setText ("Converting...", juce::dontSendNotification);
            progressTimer.start (progressPollMs);
        }
    }
    fileChooser.reset();
}

// Reached from Return, from a click on the page and from Send, so a typed name gets to the
// controller even when Return was not pressed.
void SampleSubPanel01_V2::commitSampleName()
{
    const auto name = SampleDisplayRules::cutName (nameEditor.getText());
    if (name != nameEditor.getText())
        nameEditor.setText (name, false);
    if (auto* sample = controller())
        sample->sampleName = name;
    updateCharCount();
}

void SampleSubPanel01_V2::updateCharCount()
{
    charCountLabel.setText (SampleDisplayRules::charCountText (nameEditor.getText()), juce::dontSendNotification);
}

void SampleSubPanel01_V2::sendToDevice()
{
    // Comes first so that the upload carries the text now in the editor.
    commitSampleName();
    auto* core = CoreController::getInstanceIfExists();
    if (core == nullptr || core->rejectInDemo ("Sample upload"))
        return;
    auto* sample = controller();
    if (sample == nullptr)
        return;
    sample->sendSampleData (0, 0);
    // Set only after the controller was told to start, because checkSendingEnded clears the flag
    // as soon as it sees no upload running.
    isSending = true;
    progressTimer.start (progressPollMs);
}

void SampleSubPanel01_V2::mouseUp (const juce::MouseEvent&)
{
    commitSampleName();
}

void SampleSubPanel01_V2::visibilityChanged() {}

bool SampleSubPanel01_V2::keyPressed (const juce::KeyPress& key)
{
    // The file is looked for again, as it may have been moved or deleted since it was opened.
    // Returning false leaves the key to other components.
    if (key.getKeyCode() != previewKeyCode || currentFilePath.isEmpty() || ! juce::File (currentFilePath).existsAsFile())
        return false;
    togglePlayback();
    return true;
}

//==============================================================================
void SampleSubPanel01_V2::updatePlayButton()
{
    using namespace Zandorvik;
    // Shows a square in theme colours while playing, else a triangle in grey. It reads isPlaying,
    // so it has to be called after each change of that flag.
    if (isPlaying)
    {
        playButton.setButtonText (symbol (0x25A0));
        styleThemeButton (playButton);
        return;
    }
    playButton.setButtonText (symbol (0x25B6));
    playButton.setColour (juce::TextButton::buttonColourId, greyColour200);
    playButton.setColour (juce::TextButton::buttonOnColourId, greyColour300);
    playButton.setColour (juce::TextButton::textColourOffId, greyColour700);
    playButton.setColour (juce::TextButton::textColourOnId, greyColour700);
}

void SampleSubPanel01_V2::stopPreview()
{
    if (! isPlaying)
        return;
    transportSource.stop();
    // The transport holds a plain pointer to the source, so it must let go before the reader
    // source is deleted.
    transportSource.setSource (nullptr);
    readerSource.reset();
    isPlaying = false;
    updatePlayButton();
}

bool SampleSubPanel01_V2::initialiseAudio()
{
    audioInitialised = SamplePreviewAudio::open (deviceManager, sourcePlayer, transportSource, *this);
    return audioInitialised;
}

void SampleSubPanel01_V2::togglePlayback()
{
    if (isPlaying)
    {
        // Only asks for the stop; the transport's change message then clears isPlaying and redraws
        // the button.
        transportSource.stop();
        return;
    }
    const juce::File file (currentFilePath);
    if (currentFilePath.isEmpty() || ! file.existsAsFile())
        return;
    if (! audioInitialised && ! initialiseAudio())
        return;

    // A preview that ended by itself leaves its source attached, so the old one is detached and
    // deleted before a new reader is made.
    transportSource.stop();
    transportSource.setSource (nullptr);
    readerSource.reset();
    auto* reader = formatManager.createReaderFor (file);
    if (reader == nullptr)
    {
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Playback Error",
                                 "Cannot read audio file:\n" + file.getFileName() + "\n\nOnly uncompressed PCM WAV is supported.");
        return;
    }
    const double rate = reader->sampleRate;
    // The true hands the reader over to the source, which deletes it. The transport also gets the
    // file's own rate, so that it can resample to the device's rate.
    readerSource = std::make_unique<juce::AudioFormatReaderSource> (reader, true);
    transportSource.setSource (readerSource.get(), readAheadSamples, &readAheadThread, rate);
    transportSource.setPosition (0.0);
    transportSource.start();
    isPlaying = true;
    updatePlayButton();
}
