#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A background decoration: four thin waveforms (sine, square, saw, triangle) in the
    accent colour at low opacity, drifting sideways at 60 frames a second. Takes no clicks. */
class WaveformDisplay : public juce::Component,
                        private juce::Timer
{
public:
    enum class Shape { sine = 0, square = 1, saw = 2, triangle = 3 };

    struct Layer
    {
        float baseline;  // x height
        float amplitude; // x height
        float cycles;    // across the width
        float speed;
        float alpha;
        float thickness;
        Shape shape;
    };

    /** The layers, in drawing order. */
    static const std::array<Layer, 4>& layers();

    WaveformDisplay();
    ~WaveformDisplay() override;

    void paint (juce::Graphics&) override;
    /** Advances the drift by one frame and repaints. */
    void timerCallback() override;

    float getPhase() const noexcept { return phase; }

    /** The value of a shape at t (one period per unit of t), from -1 to 1. */
    static float shapeValue (Shape shape, double t);
    /** The path of one layer over a component of this size. */
    static juce::Path layerPath (const Layer& layer, int width, int height, float atPhase);

private:
    float phase = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformDisplay)
};
