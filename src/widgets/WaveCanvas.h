#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class WavetableController;

/** The drawing of the loaded file's wave (or transient) on the wavetable page: at most 256
    points, whatever the file's length. Repaints on every change of the controller. */
class WaveCanvas : public juce::Component,
                   public juce::ChangeListener
{
public:
    static constexpr int pointCount = 256;

    WaveCanvas();
    ~WaveCanvas() override;

    /** The points drawn for the controller's state, in drawing order. */
    static juce::Array<double> pointsFor (const WavetableController& controller);

    void paint (juce::Graphics&) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    juce::WeakReference<WavetableController> controller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveCanvas)
};
