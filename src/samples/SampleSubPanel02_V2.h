#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/FileChooserSink.h"
#include "widgets/WaveformPreviewPopup.h"

class SampleController;
class WavefileReader;

/** The "Multiple" sub-page of the sample page: a list of WAV files that the sample controller
    uploads one after the other. Files are added through a dialog (converted in the background),
    ordered and thinned, played, previewed on hover, and sent; each row shows its upload
    progress. The list itself is the controller's uploadList. */
class SampleSubPanel02_V2 : public juce::Component,
                            public juce::ChangeListener,
                            public juce::Timer
{
public:
    /** Rows of the controller's uploadList; the page keeps the hover and play rows up to date. */
    class WaveTableModel : public juce::TableListBoxModel
    {
    public:
        int getNumRows() override;
        void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
        void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
        void cellClicked (int row, int column, const juce::MouseEvent&) override;

        /** The entry's "percentage", or 0 for a row outside the list or an entry that is no object. */
        static int getRowPct (SampleController* controller, int row);

        int hoverRow = -1;
        int hoverColumn = -1;
        int playingRow = -1;
        std::function<void (int)> onPlay;
    };

    /** Column ids of the play and the waveform symbols. */
    static constexpr int waveColumn = 7, playColumn = 8;

    SampleSubPanel02_V2();
    ~SampleSubPanel02_V2() override;

    void updateSummary();
    /** "+ Add": chooses WAV files and lists them once they are converted. */
    void openWaveFile();
    void removeSelected();
    void clearList();
    void moveSelected (int step);
    void sendList();
    /** Plays the row's file, or stops it when it is the row playing. */
    void togglePlayback (int row);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Lists converted files in the order of the controller's uploadPaths. */
    void listConverted (const juce::StringArray& paths, const std::vector<std::shared_ptr<const WavefileReader>>& readers);
    /** Names the chosen files that got no row, with the reason, in one warning box. */
    void reportRefused (const juce::StringArray& chosen, const juce::StringArray& paths,
                        const std::vector<std::shared_ptr<const WavefileReader>>& readers);

    WaveTableModel tableModel;
    juce::TableListBox table;
    juce::TextButton addButton, removeButton, clearButton, moveUpButton, moveDownButton, sendButton;
    juce::Label summaryLabel;
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;
    std::unique_ptr<WaveformPreviewPopup> previewPopup;
    int previewRow = -1;
    juce::AudioDeviceManager deviceManager;
    juce::AudioSourcePlayer sourcePlayer;
    juce::AudioTransportSource transportSource;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::AudioFormatManager formatManager;
    juce::TimeSliceThread readAheadThread { "sub02-read-ahead" };
    bool audioInitialised = false;
    bool isPlaying = false;
    int playRow = -1;
    /** Files of the last Add still converting; a later Add or Clear makes older results stale. */
    int addGeneration = 0;
    bool converting = false;

private:
    bool openAudioOutput();
    void stopPlayback();
    void showPreview (int row, juce::Point<int> pointerOnScreen);
    void setHover (int row, int column);
    void closePreview();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleSubPanel02_V2)
};
