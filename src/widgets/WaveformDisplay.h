#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ShowingWatcher.h"

/** A background decoration: four thin waveforms (sine, square, saw, triangle) in the
    accent colour at low opacity, drifting sideways at 60 frames a second. Takes no clicks.

    The drift only moves each wave sideways, so each layer's stroke outline is built once per
    size and every frame fills it moved by the drift's offset. A frame repaints
    only the four bands the strokes can reach, and the content over the waves is best kept in
    images (cacheContentAbove) so that those bands redraw it as copies; the drift pauses while
    the display is not showing (hidden, or its window minimised). */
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
    /** Advances the drift by one frame and repaints the bands of the strokes. */
    void timerCallback() override;

    float getPhase() const noexcept { return phase; }
    /** The drift is running: the display is showing. */
    bool isAnimating() const noexcept { return isTimerRunning(); }

    /** The value of a shape at t (one period per unit of t), from -1 to 1. */
    static float shapeValue (Shape shape, double t);
    /** The path of one layer over a component of this size, over `columns` columns from the
        left edge (the width when negative). */
    static juce::Path layerPath (const Layer& layer, int width, int height, float atPhase, int columns = -1);
    /** The rows a layer's strokes can reach at any phase. */
    static juce::Rectangle<int> bandOf (const Layer& layer, int width, int height);

    /** Keeps each of these components (the content over a waveform) in an image of its own, so
        that a frame redraws it as a copy where the strokes pass instead of painting it again. */
    static void cacheContentAbove (std::initializer_list<juce::Component*> content);

private:
    void updateAnimation();
    void repaintStrokes();
    static int reachOf (const Layer& layer);
    /** The outline of the layer's strokes at phase 0 over `columns` columns from the left edge. */
    static juce::Path strokeOutline (const Layer& layer, int width, int height, int columns);
    void rebuildOutlines (int width, int height);

    std::array<juce::Path, 4> outlines;
    juce::Point<int> outlineSize;

    float phase = 0.0f;
    ShowingWatcher showingWatcher { *this, [this] { updateAnimation(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformDisplay)
};
