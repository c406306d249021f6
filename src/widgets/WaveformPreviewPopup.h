#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "samples/WaveformPreviewData.h"

/** The small floating window of a list entry's waveform: its name, the format of the data that
    would be uploaded, and a min/max outline. It never changes after it is shown; deleting it
    takes it off the screen. */
class WaveformPreviewPopup : public juce::Component
{
public:
    static constexpr int popupWidth = 330, popupHeight = 130;

    explicit WaveformPreviewPopup (const juce::String& name);

    /** Takes the format line and the outline of the converted file. */
    void fill (const WaveformPreviewData& data);
    /** Puts the popup on the desktop beside the pointer, inside the primary display. */
    void showAt (juce::Point<int> pointerOnScreen);

    /** 12 pixels right of the pointer, vertically centred on it, moved into the area (the
        area's top-left wins over its bottom-right). */
    static juce::Rectangle<int> placeBeside (juce::Point<int> pointer, juce::Rectangle<int> area);

    void paint (juce::Graphics& g) override;

    juce::String sampleName;
    juce::String infoText;
    juce::Array<std::pair<float, float>> peaks;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformPreviewPopup)
};
