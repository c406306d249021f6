/*
 * Lays the segments out inside a one-pixel margin, with the same width used for hit-testing and
 * drawing. A press changes selectedIndex, repaints and then reports, while painting only reads the
 * state.
 */
#include "widgets/SegmentedControl.h"

#include "widgets/ThemeColours.h"

using namespace Zandorvik;

SegmentedControl::SegmentedControl (juce::StringArray segmentTexts) : segments (std::move (segmentTexts))
{
}

SegmentedControl::~SegmentedControl() = default;

float SegmentedControl::segmentWidth() const
{
    // Both callers return early when there are no segments, which keeps this from dividing by
    // zero.
    return (float) juce::jmax (0, getWidth() - 2) / (float) segments.size();
}

void SegmentedControl::mouseDown (const juce::MouseEvent& event)
{
    const int n = segments.size();
    // Too narrow to have segments: nothing to hit.
    if (n == 0 || getWidth() <= 2)
        return;

    const float quotient = (event.position.x - 1.0f) / segmentWidth();
    // Limited before the cast, so presses on the margins count for the end segments. With three
    // segments at a width of 302, x = 250 gives 2.49 and so index 2.
    const int index = (int) juce::jlimit (0.0f, (float) (n - 1), quotient);
    if (index == selectedIndex)
        return;

    // Stored before the callback, which can then read the new selection.
    selectedIndex = index;
    repaint();
    if (onSelect)
        onSelect (index);
}

void SegmentedControl::paint (juce::Graphics& g)
{
    const int n = segments.size();
    if (n == 0)
        return;

    const float W = (float) juce::jmax (0, getWidth() - 2);
    const float H = (float) juce::jmax (0, getHeight() - 2);
    const float s = segmentWidth();
    const bool hasSelection = selectedIndex >= 0 && selectedIndex < n;

    g.setColour (greyColour700);
    g.fillRoundedRectangle (1.0f, 1.0f, W, H, H / 2.0f);

    if (hasSelection)
    {
        g.setColour (themeColour800);
        // Inset by 2 on each side of its segment, with the radius reduced by 2 to follow the
        // track's curve.
        g.fillRoundedRectangle ((float) selectedIndex * s + 3.0f, 3.0f, s - 4.0f, H - 4.0f, H / 2.0f - 2.0f);
    }

    g.setColour (greyColour600);
    for (int i = 1; i < n; ++i)
    {
        // The selected segment's own edges stay clear.
        if (i == selectedIndex || i == selectedIndex + 1)
            continue;
        const float x = (float) i * s + 1.0f;
        // Leaves 6 pixels of the track free above and below.
        g.drawLine (x, 7.0f, x, H - 5.0f, 0.8f);
    }

    g.setFont (juce::Font (13.0f));
    for (int i = 0; i < n; ++i)
    {
        g.setColour (i == selectedIndex ? greyColour900 : greyColour400);
        g.drawText (segments[i], juce::roundToInt ((float) i * s + 1.0f), 1, juce::roundToInt (s), juce::roundToInt (H),
                    juce::Justification::centred, false);
    }
}
