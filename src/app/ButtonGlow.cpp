/*
 * Draws a glow as six stacked translucent rounded rectangles whose common brightness follows a
 * sine wave. A 30 Hz timer advances the phase, and the showing watcher starts or stops it through
 * updateAnimation().
 */
#include "app/ButtonGlow.h"

#include "widgets/ThemeColours.h"

namespace
{
// Steps are per layer, counted inwards: layer 5 is inset by 22 and 9.9 pixels, has a corner of 6
// and an alpha factor of 0.32.
constexpr int layerCount = 6;
constexpr float layerStepX = 4.4f, layerStepY = 1.98f;
constexpr float outerCorner = 13.0f, cornerStep = 1.4f;
constexpr float outerAlphaFactor = 0.04f, alphaFactorStep = 0.056f;
} // namespace

ButtonGlow::ButtonGlow()
{
    setInterceptsMouseClicks (false, false);
    updateAnimation();
}

ButtonGlow::~ButtonGlow()
{
    stopTimer();
}

float ButtonGlow::intensityAt (float atPhase)
{
    // The sine is moved to 0..1, then to 0.25..1: phase 0 gives 0.625, 0.25 the peak of 1, and
    // 0.75 the low of 0.25.
    return (std::sin (juce::MathConstants<float>::twoPi * atPhase) * 0.5f + 0.5f) * 0.75f + 0.25f;
}

juce::uint8 ButtonGlow::layerAlpha (int layer, float intensity)
{
    const float value = intensity * (outerAlphaFactor + alphaFactorStep * (float) layer);
    if (value <= 0.0f)
        return 0;
    if (value >= 1.0f)
        return 255;
    return (juce::uint8) juce::roundToInt (255.0f * value);
}

void ButtonGlow::paint (juce::Graphics& g)
{
    const float intensity = intensityAt (phase);
    const auto bounds = getLocalBounds().toFloat();

    for (int layer = 0; layer < layerCount; ++layer)
    {
        const auto k = (float) layer;
        // The inset stops at half the size, so a small glow shrinks to nothing instead of turning
        // inside out.
        auto area = bounds.reduced (juce::jmin (layerStepX * k, bounds.getWidth() / 2.0f),
                                    juce::jmin (layerStepY * k, bounds.getHeight() / 2.0f));
        g.setColour (Zandorvik::themeColour800.withAlpha (layerAlpha (layer, intensity)));
        g.fillRoundedRectangle (area, outerCorner - cornerStep * k);
    }
}

void ButtonGlow::updateAnimation()
{
    if (! isShowing())
        stopTimer();
    else if (! isTimerRunning())
        startTimerHz (30);
}

void ButtonGlow::timerCallback()
{
    // Dropping the whole part keeps the phase below 1. A full pulse takes 100 steps, about 3.3
    // seconds.
    phase += 0.01f;
    phase -= std::floor (phase);
    repaint();
}
