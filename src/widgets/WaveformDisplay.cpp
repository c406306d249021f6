#include "widgets/WaveformDisplay.h"

#include <cmath>

#include "devices/Constants.h"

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
    startTimerHz (60);
}

WaveformDisplay::~WaveformDisplay()
{
    stopTimer();
}

void WaveformDisplay::timerCallback()
{
    // 60 is a whole number of periods of every layer, so the wrap does not show.
    phase = std::fmod (phase + 0.01f, 60.0f);
    repaint();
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

juce::Path WaveformDisplay::layerPath (const Layer& layer, int width, int height, float atPhase)
{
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
    for (int x = 1; x <= width; ++x)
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

void WaveformDisplay::paint (juce::Graphics& g)
{
    if (getWidth() < 1 || getHeight() < 1)
        return;

    for (auto& layer : layers())
    {
        const auto alpha = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (layer.alpha * 255.0f));
        g.setColour (Zandorvik::themeColour800.withAlpha (alpha));
        g.strokePath (layerPath (layer, getWidth(), getHeight(), phase),
                      juce::PathStrokeType (layer.thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
