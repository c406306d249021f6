/*
 * Draws a small floating preview from values that were copied in beforehand. The fill method
 * stores the text and the outline and asks for a repaint, showAt chooses a place on the primary
 * display and opens the window there, and paint reads the stored fields, so the two calls work in
 * either order. An empty outline is the failure state: until fill brings some peaks, the popup
 * shows its error text.
 */
#include "widgets/WaveformPreviewPopup.h"

#include "widgets/ThemeColours.h"

WaveformPreviewPopup::WaveformPreviewPopup (const juce::String& name) : sampleName (name)
{
    setOpaque (true);
    setSize (popupWidth, popupHeight);
}

void WaveformPreviewPopup::fill (const WaveformPreviewData& data)
{
    infoText = data.infoText;
    peaks = data.peaks;
    repaint();
}

juce::Rectangle<int> WaveformPreviewPopup::placeBeside (juce::Point<int> pointer, juce::Rectangle<int> area)
{
    // With an area of 1920 by 1080 at the origin and the pointer at (1900, 20), the box starts at
    // (1912, -45), is pulled left to x = 1590, then pushed down to y = 0.
    juce::Rectangle<int> bounds (pointer.x + 12, pointer.y - popupHeight / 2, popupWidth, popupHeight);
    bounds.setX (juce::jmin (bounds.getX(), area.getRight() - popupWidth));
    bounds.setY (juce::jmin (bounds.getY(), area.getBottom() - popupHeight));
    bounds.setX (juce::jmax (bounds.getX(), area.getX()));
    bounds.setY (juce::jmax (bounds.getY(), area.getY()));
    return bounds;
}

void WaveformPreviewPopup::showAt (juce::Point<int> pointerOnScreen)
{
    // Stands in when there is no primary display; so large that its right and bottom edges hardly
    // limit the position.
    juce::Rectangle<int> area (0, 0, 1 << 16, 1 << 16);
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        area = display->userArea;
    addToDesktop (juce::ComponentPeer::windowIsTemporary);
    setBounds (placeBeside (pointerOnScreen, area));
    setVisible (true);
}

void WaveformPreviewPopup::paint (juce::Graphics& g)
{
    using namespace Zandorvik;
    const int w = getWidth(), h = getHeight();
    g.fillAll (greyColour800);
    g.setColour (greyColour700);
    g.drawRect (0, 0, w, h, 1);

    if (peaks.isEmpty())
    {
        g.setColour (greyColour600);
        g.setFont (12.0f);
        g.drawText ("Could not load waveform", getLocalBounds(), juce::Justification::centred, false);
        return;
    }

    g.setColour (greyColour400);
    g.setFont (11.0f);
    g.drawText (sampleName, 6, 0, w - 6, 18, juce::Justification::centredLeft, true);
    g.setColour (greyColour600);
    g.setFont (10.5f);
    g.drawText (infoText, 0, 0, w - 6, 18, juce::Justification::centredRight, true);

    const float plotWidth = (float) juce::jmax (0, w - 12);
    // At the popup's own height of 130 this gives 51, so the centre line lies at 75 and the plot
    // runs from 24 to 126.
    const float half = (float) juce::jmax (0, juce::jmax (0, h - 20) - 8) * 0.5f;
    const float centre = 24.0f + half;
    if (plotWidth > 0.0f)
    {
        g.setColour (greyColour700);
        g.fillRect (6, juce::roundToInt (centre), (int) plotWidth, 1);
    }

    g.setColour (themeColour600);
    // The early return above keeps the count from being zero here.
    const float column = plotWidth / (float) peaks.size();
    for (int j = 0; j < peaks.size(); ++j)
    {
        const auto [low, high] = peaks[j];
        // Y grows downwards, so the top edge comes from the high value: low -0.5 and high 1 with
        // half = 51 give a bar from 24 that is 76.5 tall. The minimum of one pixel keeps silent
        // stretches visible as a line.
        g.fillRect (6.0f + (float) j * column, centre - high * half, juce::jmax (1.0f, column - 0.3f),
                    juce::jmax (1.0f, (high - low) * half));
    }
}
