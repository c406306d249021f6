#pragma once

#include "widgets/Line.h"
#include "widgets/TopTitleComboBox.h"
#include "widgets/TopTitleTextEdit.h"
#include "widgets/WaveViewer.h"

/** The wavetable page: a mono WAV file dropped or chosen, its waveform, how it is cut, where it
    goes, its resolution and name, Send, and the factory restore. The options live in the
    wavetable controller. */
class WavetablePanel : public juce::Component,
                       public juce::FileDragAndDropTarget,
                       public juce::ComboBox::Listener,
                       public juce::ChangeListener,
                       public juce::TextEditor::Listener
{
public:
    WavetablePanel();
    ~WavetablePanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void updateUI();

    WaveViewer viewer;
    juce::Label title;
    juce::TextButton uploadButton { "Drag and drop  or  click to upload .wav file" };
    juce::TextButton sendButton { "Send" };
    TopTitleComboBox samplesBox { "Number Of Samples" };
    TopTitleComboBox destinationBox { "Destination" };
    TopTitleComboBox resolutionBox { "Resolution" };
    TopTitleTextEdit nameField { "Name" };
    juce::TextButton restoreButton { "Restore Factory WT/TR" };
    Line lines[3];

private:
    WavetableController* controller() const;
    void fillDestinations();

    juce::WeakReference<WavetableController> listened;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetablePanel)
};
