#pragma once

#include "widgets/WaveCanvas.h"

/** The loaded file on the wavetable page: its info line, its drawing, the choice of the wave
    shown, and the Flip and Maximize buttons. */
class WaveViewer : public juce::Component,
                   public juce::ChangeListener,
                   public juce::Slider::Listener
{
public:
    WaveViewer();
    ~WaveViewer() override;

    void updateUI();

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void sliderValueChanged (juce::Slider*) override;

    juce::Label infoLabel;
    WaveCanvas canvas;
    juce::Slider waveSlider;
    juce::TextButton flipButton { "Flip" };
    juce::TextButton maximizeButton { "Maximize" };

private:
    juce::WeakReference<WavetableController> controller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveViewer)
};
