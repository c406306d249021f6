/*
 * Draws a file's peaks as a filled band with outlined edges and lets the pointer choose which part
 * shows. loadFile reads the file once into pairs of low and high values; painting then looks up
 * one pair for each pixel column through the view range. Wheel and drag change only that range and
 * ask for a repaint, so they do not read the file again.
 */
#include "samples/SampleSubPanel01_V2.h"

#include "samples/SampleDisplayRules.h"
#include "widgets/ThemeColours.h"

using WaveformDisplay = SampleSubPanel01_V2::WaveformDisplay;

WaveformDisplay::WaveformDisplay()
{
    formatManager.registerBasicFormats();
    setWantsKeyboardFocus (false);
}

WaveformDisplay::~WaveformDisplay() = default;

// Does not repaint; callers follow it with loadFile or a repaint of their own.
void WaveformDisplay::reset()
{
    peaks = {};
    view.reset();
}

void WaveformDisplay::loadFile (const juce::File& file)
{
    // Needed only while the peaks are extracted. When it is null the present peaks stay, so the
    // caller resets the view beforehand.
    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (file));
    if (reader != nullptr)
    {
        peaks = WaveformPeaks::extract (*reader);
        // The view takes no focus itself, so this hands it to the page and its P key.
        grabKeyboardFocus();
    }
    repaint();
}

//==============================================================================
void WaveformDisplay::paint (juce::Graphics& g)
{
    using namespace Zandorvik;
    const int w = getWidth(), h = getHeight();
    const int n = plotWidth();
    // Keeps 36 pixels free for margins, time labels and the scroll bar, and does not go below 0.
    // At a height of 160 the wave gets 124, its centre lies at 72 and a full peak reaches about 57
    // pixels up or down.
    const int waveHeight = juce::jmax (h, 36) - 36;
    const float centre = (float) (waveHeight / 2 + 10);
    const float amplitude = 0.46f * (float) waveHeight;

    g.setColour (greyColour800);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 8.0f);
    g.setColour (greyColour700);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f, 8.0f, 1.0f);

    if (peaks.peaks.empty())
    {
        g.setColour (greyColour500);
        g.setFont (juce::Font (12.5f));
        g.drawText ("Open a WAV file to preview the waveform", juce::Rectangle<int> (plotInset, 10, n, waveHeight),
                    juce::Justification::centred, true);
        return;
    }

    paintWave (g, n, centre, amplitude);
    if (n > 0)
    {
        g.setColour (greyColour600);
        g.fillRect (plotInset, (int) centre, n, 1);
    }
    if (peaks.durationSeconds > 0.0)
        paintTimeLabels (g);
    // The thumb shows the visible share of the file. With 572 plot pixels, a start of 0.25 and a
    // span of 0.5 it begins at 157 and is 286 wide.
    if (view.isZoomed())
    {
        g.setColour (greyColour700);
        g.fillRoundedRectangle ((float) plotInset, (float) (h - 6), (float) n, 3.0f, 1.5f);
        g.setColour (themeColour500);
        g.fillRoundedRectangle ((float) plotInset + (float) (view.start * n), (float) (h - 6), (float) (view.span() * n), 3.0f, 1.5f);
    }
}

// The band follows the high values from left to right and the low values back, which makes one
// closed shape to fill. The two edges are separate paths, so the stroke does not also draw the
// band's vertical ends.
void WaveformDisplay::paintWave (juce::Graphics& g, int n, float centre, float amplitude)
{
    using namespace Zandorvik;
    const int count = (int) peaks.peaks.size();
    auto peakAt = [&] (int t) { return peaks.peaks[(size_t) view.peakForColumn (t, n, count)]; };

    juce::Path band, upper, lower;
    band.startNewSubPath ((float) plotInset, centre);
    for (int t = 0; t < n; ++t)
    {
        const auto x = (float) (plotInset + t);
        // Screen y grows downwards, so the peak is subtracted: with a centre of 72 and an
        // amplitude of 57, a peak of 0.5 lands at 43.5.
        const auto y = centre - peakAt (t).second * amplitude;
        band.lineTo (x, y);
        if (t == 0)
            upper.startNewSubPath (x, y);
        else
            upper.lineTo (x, y);
    }
    band.lineTo ((float) (plotInset + n), centre);
    for (int t = n - 1; t >= 0; --t)
        band.lineTo ((float) (plotInset + t), centre - peakAt (t).first * amplitude);
    band.closeSubPath();
    for (int t = 0; t < n; ++t)
    {
        const auto x = (float) (plotInset + t);
        const auto y = centre - peakAt (t).first * amplitude;
        if (t == 0)
            lower.startNewSubPath (x, y);
        else
            lower.lineTo (x, y);
    }

    g.setColour (themeColour800.withAlpha ((juce::uint8) 0x66));
    g.fillPath (band);
    g.setColour (themeColour600);
    g.strokePath (upper, juce::PathStrokeType (1.2f));
    g.strokePath (lower, juce::PathStrokeType (1.2f));
}

void WaveformDisplay::paintTimeLabels (juce::Graphics& g)
{
    const int w = getWidth(), y = getHeight() - 23;
    const double duration = peaks.durationSeconds;
    g.setColour (Zandorvik::greyColour400);
    g.setFont (juce::Font (10.0f));
    using SampleDisplayRules::timeLabel;
    // The labels give the times at the left edge, middle and right edge of the view, not of the
    // file. For 10 seconds viewed from 0.2 to 0.6 these are 2, 4 and 6 seconds.
    g.drawText (timeLabel (view.start * duration), plotInset, y, 36, 13, juce::Justification::centredLeft);
    g.drawText (timeLabel ((view.start + view.end) / 2.0 * duration), w / 2 - 18, y, 36, 13, juce::Justification::centred);
    g.drawText (timeLabel (view.end * duration), w - 50, y, 36, 13, juce::Justification::centredRight);
}

//==============================================================================
void WaveformDisplay::mouseEnter (const juce::MouseEvent&)
{
    if (! peaks.peaks.empty())
        setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void WaveformDisplay::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void WaveformDisplay::mouseDown (const juce::MouseEvent& e)
{
    if (peaks.peaks.empty())
        return;
    dragStartX = e.x;
    // Each drag event is measured from this saved view and the whole distance since the press, so
    // rounding does not add up over many small moves.
    dragStartView = view;
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void WaveformDisplay::mouseDrag (const juce::MouseEvent& e)
{
    if (peaks.peaks.empty())
        return;
    view.drag (dragStartView, (double) (e.x - dragStartX), (double) (getWidth() - 2 * plotInset));
    repaint();
}

void WaveformDisplay::mouseUp (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

void WaveformDisplay::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const int width = getWidth() - 2 * plotInset;
    if (peaks.peaks.empty() || width <= 0)
        return;
    // The pointer's place becomes a fraction of the plot: x 157 in a plot 572 wide gives 0.25. The
    // width test above also keeps this division from dividing by zero.
    view.zoom ((double) (e.x - plotInset) / width, wheel.deltaY > 0.0f);
    repaint();
}
