#include "widgets/DiagramImage.h"

#include <gtest/gtest.h>

#include "widgets/ThemeColours.h"

namespace
{
juce::Image opaque (int w, int h, juce::Image::PixelFormat format = juce::Image::ARGB)
{
    juce::Image image (format, w, h, false);
    image.clear (image.getBounds(), juce::Colours::darkblue);
    return image;
}

juce::Image clearBorder (int w, int h)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds().reduced (2), juce::Colours::darkblue);
    return image;
}

/** A 16 x 16 picture, on which every edge pixel is a sample: this many of them made transparent. */
juce::Image withClearSamples (int count)
{
    auto image = opaque (16, 16);
    // 14 inner pixels of the top row, 14 of the bottom row, then the left column downwards.
    std::vector<juce::Point<int>> pixels;
    for (int x = 1; x < 15; ++x)
        pixels.push_back ({ x, 0 });
    for (int x = 1; x < 15; ++x)
        pixels.push_back ({ x, 15 });
    for (int y = 1; y < 15; ++y)
        pixels.push_back ({ 0, y });
    for (int i = 0; i < count; ++i)
        image.setPixelAt (pixels[(size_t) i].x, pixels[(size_t) i].y, juce::Colours::transparentBlack);
    return image;
}
} // namespace

TEST (DiagramImageTest, PicturesThatShowOnTheDarkPageAreKept)
{
    EXPECT_FALSE (DiagramImage::onLightCard ({}).isValid());

    const auto solid = opaque (300, 200);
    EXPECT_TRUE (DiagramImage::onLightCard (solid) == solid);

    // Without alpha nothing is transparent, whatever the pixels.
    const auto rgb = opaque (300, 200, juce::Image::RGB);
    EXPECT_TRUE (DiagramImage::onLightCard (rgb) == rgb);

    // Up to half the samples may be transparent.
    const auto half = withClearSamples (32);
    EXPECT_TRUE (DiagramImage::onLightCard (half) == half);
    EXPECT_EQ (DiagramImage::onLightCard (withClearSamples (33)).getWidth(), 16 + 2 * 8);
}

TEST (DiagramImageTest, APictureWithATransparentEdgeGoesOnALightCard)
{
    struct Case
    {
        int width, height, border, radius;
    };
    const Case cases[] = { { 1000, 400, 25, 15 }, { 200, 100, 8, 6 }, { 600, 300, 15, 9 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto picture = clearBorder (c.width, c.height);
        const auto card = DiagramImage::onLightCard (picture);
        ASSERT_EQ (card.getWidth(), c.width + 2 * c.border);
        ASSERT_EQ (card.getHeight(), c.height + 2 * c.border);
        EXPECT_TRUE (card.hasAlphaChannel());

        // The card shows through the picture's clear edge, the picture sits at (border, border).
        EXPECT_EQ (card.getPixelAt (c.border / 2, card.getHeight() / 2), Zandorvik::greyColour200);
        EXPECT_EQ (card.getPixelAt (c.border + 1, c.border + 1), Zandorvik::greyColour200);
        EXPECT_EQ (card.getPixelAt (c.border + c.width / 2, c.border + c.height / 2), juce::Colour (juce::Colours::darkblue));
        // Curved corners: the outermost corner pixel stays transparent, a pixel past the radius is card.
        EXPECT_EQ (card.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (card.getPixelAt (c.radius, 0).getAlpha(), 255);
        EXPECT_EQ (card.getPixelAt (card.getWidth() - 1, card.getHeight() - 1).getAlpha(), 0);
    }
}
