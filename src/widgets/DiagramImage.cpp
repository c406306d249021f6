/*
 * Decides from samples along the image's edge whether it needs a light background, and draws the
 * card only then. An image that is invalid, has no alpha channel or is clear at no more than half
 * the samples is returned as it is.
 */
#include "widgets/DiagramImage.h"

#include "widgets/ThemeColours.h"

namespace
{
constexpr int samplesPerSide = DiagramImage::edgeSamples / 4;

bool isClear (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha() < 128;
}

int clearEdgeSamples (const juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    int count = 0;
    for (int i = 0; i < samplesPerSide; ++i)
    {
        // Spreads the samples from the first to the last pixel: with a width of 301 they lie 20 px
        // apart, from 0 to 300. Each corner counts for both its sides.
        const int x = i * (w - 1) / (samplesPerSide - 1);
        const int y = i * (h - 1) / (samplesPerSide - 1);
        count += (int) isClear (image, x, 0) + (int) isClear (image, x, h - 1)
               + (int) isClear (image, 0, y) + (int) isClear (image, w - 1, y);
    }
    return count;
}
} // namespace

juce::Image DiagramImage::onLightCard (const juce::Image& image)
{
    if (! image.isValid() || ! image.hasAlphaChannel() || clearEdgeSamples (image) <= edgeSamples / 2)
        return image;

    const int w = image.getWidth(), h = image.getHeight();
    // A width of 1000 gives a border of 25 and a radius of 15; at 200 the minimums 8 and 6 apply.
    const int border = juce::jmax (8, juce::roundToInt (0.025 * w));
    const int radius = juce::jmax (6, juce::roundToInt (0.015 * w));
    // Cleared on creation, so the corners outside the curve stay transparent.
    juce::Image card (juce::Image::ARGB, w + 2 * border, h + 2 * border, true);
    {
        juce::Graphics g (card);
        g.setColour (Zandorvik::greyColour200);
        g.fillRoundedRectangle (card.getBounds().toFloat(), (float) radius);
        g.drawImageAt (image, border, border);
    }
    return card;
}
