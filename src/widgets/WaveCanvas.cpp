/*
 * Draws the controller's samples as one line over a centre rule. A change message from the
 * controller leads to a repaint, and paint has pointsFor reduce the samples to points before
 * scaling them to the height. The controller is held weakly, so a canvas that outlives it draws
 * just the background and the rule.
 */
#include "widgets/WaveCanvas.h"

#include "core/CoreController.h"
#include "widgets/ThemeColours.h"
#include "wavetables/WavetableController.h"

namespace
{
constexpr int transientSamples = WavetableController::packetCount * WavetableController::samplesPerPacket;
constexpr int transientStep = 32;
} // namespace

WaveCanvas::WaveCanvas()
{
    if (auto* core = CoreController::getInstanceIfExists(); core != nullptr && core->wavetableController != nullptr)
    {
        controller = core->wavetableController.get();
        controller->addChangeListener (this);
    }
}

WaveCanvas::~WaveCanvas()
{
    if (auto* c = controller.get())
        c->removeChangeListener (this);
}

void WaveCanvas::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}

juce::Array<double> WaveCanvas::pointsFor (const WavetableController& c)
{
    const auto& samples = c.displaySamples;
    // Each index step doubles the wave length, so index 3 means eight packets per wave. Flip
    // counts waves from the end: offset 0 picks the last one.
    const int perWave = WavetableController::samplesPerPacket << juce::jlimit (0, 5, c.sampleCountIndex);
    const int wave = c.flip ? WavetableController::packetCount - 1 - c.waveOffset : c.waveOffset;
    const int first = c.wavetableMode ? perWave * wave : 0;
    const int count = c.wavetableMode ? perWave : transientSamples;
    const int step = c.wavetableMode ? perWave / pointCount : transientStep;
    auto at = [&samples] (int i) { return juce::isPositiveAndBelow (i, samples.size()) ? samples[i] : 0.0; };

    juce::Array<double> points;
    // A wave shorter than pointCount has each sample doubled, so 128 samples still give 256
    // points. Longer ones are averaged in blocks: 1024 samples give blocks of 4.
    if (step < 1)
    {
        for (int i = 0; i < count; ++i)
            points.add (at (first + i), at (first + i));
    }
    else
    {
        for (int start = 0; start + step <= count; start += step)
        {
            double sum = 0.0;
            for (int i = 0; i < step; ++i)
                sum += at (first + start + i);
            points.add (sum / step);
        }
    }
    // A flipped transient is mirrored as a whole; in wavetable mode flip has already chosen the
    // wave, which is drawn forwards.
    if (! c.wavetableMode && c.flip)
        std::reverse (points.begin(), points.end());
    return points;
}

void WaveCanvas::paint (juce::Graphics& g)
{
    using namespace Zandorvik;
    g.fillAll (greyColour800);
    g.setColour (greyColour700);
    g.fillRect (0, getHeight() / 2, getWidth(), 1);

    const auto* c = controller.get();
    if (c == nullptr || c->displaySamples.isEmpty())
        return;
    const auto points = pointsFor (*c);
    double lo = c->displayMin, hi = c->displayMax;
    if (c->maximize)
    {
        lo = *std::min_element (points.begin(), points.end());
        hi = *std::max_element (points.begin(), points.end());
    }
    const float height = (float) getHeight(), width = (float) getWidth();
    juce::Path path;
    for (int i = 0; i < points.size(); ++i)
    {
        const float x = width * (float) i / (float) points.size();
        // Five pixels stay free at both edges: at a height of 100, hi lies at 5 and lo at 95. A
        // flat range would divide by zero, so it gets a fixed line at 55.
        const float y = hi > lo ? height - (5.0f + (float) ((points[i] - lo) / (hi - lo)) * (height - 10.0f))
                                : height - (height - 10.0f) / 2.0f;
        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    g.setColour (themeColour600);
    g.strokePath (path, juce::PathStrokeType (2.0f));
}
