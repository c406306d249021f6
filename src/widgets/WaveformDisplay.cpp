#include "widgets/WaveformDisplay.h"

#include <cmath>

#include "widgets/ThemeColours.h"

const std::array<WaveformDisplay::Layer, 4>& WaveformDisplay::layers()
{
    static const std::array<Layer, 4> table { {
        { 0.14f, 0.07f, 6.0f, 1.0f, 0.22f, 1.4f, Shape::sine },
        { 0.38f, 0.06f, 5.0f, 1.0f, 0.20f, 1.4f, Shape::square },
        { 0.64f, 0.07f, 6.0f, 1.0f, 0.22f, 1.4f, Shape::saw },
        { 0.86f, 0.06f, 5.0f, 1.0f, 0.20f, 1.4f, Shape::triangle },
    } };
    return table;
}

WaveformDisplay::WaveformDisplay()
{
    setInterceptsMouseClicks (false, false);
    updateAnimation();
}

WaveformDisplay::~WaveformDisplay()
{
    stopTimer();
}

void WaveformDisplay::cacheContentAbove (std::initializer_list<juce::Component*> content)
{
    for (auto* component : content)
        component->setBufferedToImage (true);
}

void WaveformDisplay::updateAnimation()
{
    if (! isShowing())
        stopTimer();
    else if (! isTimerRunning())
        startTimerHz (60);
}

void WaveformDisplay::timerCallback()
{
    // 60 is a whole number of periods of every layer, so the wrap does not show.
    phase = std::fmod (phase + 0.01f, 60.0f);
    repaintStrokes();
}

float WaveformDisplay::shapeValue (Shape shape, double t)
{
    const double sine = std::sin (juce::MathConstants<double>::twoPi * t);
    double f = t - std::trunc (t);
    if (f < 0.0)
        f += 1.0;

    switch (shape)
    {
        case Shape::sine:     return (float) sine;
        case Shape::square:   return sine >= 0.0 ? 1.0f : -1.0f;
        case Shape::saw:      return (float) (2.0 * f - 1.0);
        case Shape::triangle: return (float) (1.0 - 4.0 * std::abs (f - 0.5));
    }
    return 0.0f;
}

juce::Path WaveformDisplay::layerPath (const Layer& layer, int width, int height, float atPhase, int columns)
{
    if (columns < 0)
        columns = width;
    const float y0 = layer.baseline * (float) height;
    const float amplitude = layer.amplitude * (float) height;
    const auto valueAt = [&] (int x)
    {
        const double t = ((double) x / (double) width) * layer.cycles + (double) atPhase * layer.speed;
        return shapeValue (layer.shape, t);
    };

    juce::Path path;
    float previous = valueAt (0);
    path.startNewSubPath (0.0f, y0 + amplitude * previous);
    for (int x = 1; x <= columns; ++x)
    {
        const float v = valueAt (x);
        // The square and the saw jump: a vertical edge, not a slope.
        if (std::abs (v - previous) > 1.5f)
            path.lineTo ((float) x, y0 + amplitude * previous);
        path.lineTo ((float) x, y0 + amplitude * v);
        previous = v;
    }
    return path;
}

int WaveformDisplay::reachOf (const Layer& layer)
{
    return (int) std::ceil (layer.thickness * 0.5f) + 1;
}

juce::Rectangle<int> WaveformDisplay::bandOf (const Layer& layer, int width, int height)
{
    const float y0 = layer.baseline * (float) height, amplitude = layer.amplitude * (float) height;
    const int top = (int) std::floor (y0 - amplitude) - reachOf (layer);
    return { 0, top, width + 1, (int) std::ceil (y0 + amplitude) + reachOf (layer) - top };
}

void WaveformDisplay::repaintStrokes()
{
    for (auto& layer : layers())
        repaint (bandOf (layer, getWidth(), getHeight()));
}

juce::Path WaveformDisplay::strokeOutline (const Layer& layer, int width, int height, int columns)
{
    juce::Path outline;
    juce::PathStrokeType (layer.thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outline, layerPath (layer, width, height, 0.0f, columns));
    return outline;
}

void WaveformDisplay::rebuildOutlines (int width, int height)
{
    outlineSize = { width, height };
    for (size_t i = 0; i < layers().size(); ++i)
    {
        const auto& layer = layers()[i];
        // One period more than the width, so that every offset within a period covers it.
        const int columns = width + (int) std::ceil ((float) width / layer.cycles) + 2;
        outlines[i] = strokeOutline (layer, width, height, columns);
    }
}

void WaveformDisplay::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (w < 1 || h < 1)
        return;
    if (outlineSize != juce::Point<int> (w, h))
        rebuildOutlines (w, h);

    for (size_t i = 0; i < layers().size(); ++i)
    {
        const auto& layer = layers()[i];
        const auto band = bandOf (layer, w, h);
        if (! g.clipRegionIntersects (band))
            continue;
        // The wave at this phase is the outline moved left by the drift, modulo one period.
        const double period = (double) w / layer.cycles;
        const auto drift = (float) (std::fmod ((double) phase * layer.speed, 1.0) * period);
        const auto alpha = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (layer.alpha * 255.0f));
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (band);
        g.setColour (Zandorvik::themeColour800.withAlpha (alpha));
        g.fillPath (outlines[i], juce::AffineTransform::translation (-drift, 0.0f));
    }
}
