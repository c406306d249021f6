#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/FileChooserSink.h"
#include "core/SchedulerTimer.h"
#include "samples/WaveformPeaks.h"
#include "samples/WaveformViewRange.h"
#include "widgets/Line.h"

/** The "Single" sub-page of the sample page: one WAV file with its waveform, a preview, the
    name it is stored under and the send button; a progress bar while the upload runs. The
    conversion, the size limit and the upload belong to the sample controller; this page hands
    it the chosen file, shows what it holds and starts the upload. */
class SampleSubPanel01_V2 : public juce::Component,
                            public juce::ChangeListener
{
public:
    /** The waveform of the chosen file, zoomed with the wheel around the pointer and scrolled by
        dragging. It only displays: playback and upload always take the whole file. */
    class WaveformDisplay : public juce::Component
    {
    public:
        WaveformDisplay();
        ~WaveformDisplay() override;

        /** No peaks, no duration, the whole file shown. */
        void reset();
        /** Reads the file's peaks; a file the formats cannot read leaves the view empty. */
        void loadFile (const juce::File& file);

        const WaveformPeaks& getPeaks() const noexcept { return peaks; }
        const WaveformViewRange& getView() const noexcept { return view; }

        void paint (juce::Graphics&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

        static constexpr int plotInset = 14;

    private:
        int plotWidth() const noexcept { return juce::jmax (getWidth() - 2 * plotInset, 0); }
        void paintWave (juce::Graphics&, int n, float centre, float amplitude);
        void paintTimeLabels (juce::Graphics&);

        juce::AudioFormatManager formatManager;
        WaveformPeaks peaks;
        WaveformViewRange view;
        int dragStartX = 0;
        WaveformViewRange dragStartView;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformDisplay)
    };

    SampleSubPanel01_V2();
    ~SampleSubPanel01_V2() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    /** The 50 ms poll of the upload (or conversion) progress. */
    void timerCallback();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;

    void openWaveFile();
    /** Cuts the editor's text to 16 characters and stores it as the controller's sample name. */
    void commitSampleName();
    void updateCharCount();
    void updatePlayButton();
    void togglePlayback();

    /** The send button's action: the name, the demo check, the upload and the progress poll. */
    void sendToDevice();

    juce::TextButton openButton { "+ Open File" };
    juce::Label fileNameLabel, folderLabel;
    juce::TextButton playButton;
    WaveformDisplay waveformView;
    juce::Label infoLabel;
    Line separatorLine;
    juce::Label nameCaption;
    juce::TextEditor nameEditor;
    juce::Label charCountLabel;
    juce::TextButton sendButton;
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;
    bool isSending = false;

    juce::String currentFilePath;
    bool isPlaying = false;
    bool audioInitialised = false;

    /** Shows a chosen WAV file and hands it to the controller (the open dialog's result). */
    void openFile (const juce::File& file);

private:
    /** Shows the controller's sample, or the empty state when it holds none. */
    void showControllerSample();
    void stopPreview();
    /** Ends the sending state when the controller's upload has ended or reached its end. */
    void checkSendingEnded();
    bool initialiseAudio();
    void paintProgress (juce::Graphics&, double fraction, const juce::String& text);

    // The preview chain, torn down by hand in the destructor in the order it needs.
    juce::AudioDeviceManager deviceManager;
    juce::AudioSourcePlayer sourcePlayer;
    juce::AudioTransportSource transportSource;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::AudioFormatManager formatManager;
    juce::TimeSliceThread readAheadThread { "wav-read-ahead" };

    SchedulerTimer progressTimer { [this] { timerCallback(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleSubPanel01_V2)
};
