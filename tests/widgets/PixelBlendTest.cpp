/*
 * Compares PixelBlend with JUCE's own PixelARGB blending, pixel by pixel and for exact equality.
 * One set of pixels serves both the blending of a row onto a row and of a single colour onto a
 * run, at several extra alphas and start offsets.
 */
#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

#include "widgets/PixelBlend.h"

namespace
{
/** Premultiplied pixels of every alpha, in varied colours, and what lies under them. */
struct Pixels
{
    std::vector<juce::uint32> source, under;

    // The fixed seed gives the same pixels on every run, so a failing index can be reproduced.
    // With seven pixels per alpha, index i has alpha i / 7, and there are 1792 in all.
    Pixels()
    {
        juce::Random random (23);
        for (int alpha = 0; alpha < 256; ++alpha)
            for (int i = 0; i < 7; ++i)
            {
                const auto colour = juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256), (juce::uint8) alpha);
                source.push_back (colour.getPixelARGB().getNativeARGB());
                under.push_back ((juce::uint32) random.nextInt());
            }
    }
};

// The reference result. An extra alpha of 256 stands for none and takes the plain blend; smaller
// values scale the source further.
juce::uint32 rendererBlend (juce::uint32 under, juce::uint32 source, juce::uint32 extraAlpha)
{
    auto pixel = *reinterpret_cast<const juce::PixelARGB*> (&under);
    const auto over = *reinterpret_cast<const juce::PixelARGB*> (&source);
    if (extraAlpha < 256)
        pixel.blend (over, extraAlpha);
    else
        pixel.blend (over);
    return *reinterpret_cast<const juce::uint32*> (&pixel);
}
} // namespace

TEST (PixelBlend, RowsAndColoursBlendAsTheRenderer)
{
    const Pixels pixels;
    for (juce::uint32 extraAlpha : { 256u, 255u, 128u, 1u })
        // Odd counts and offsets take the pixels left over after each group of four too.
        for (size_t offset : { 0u, 3u })
        {
            // Blending writes in place, so each round works on a copy and keeps the original for
            // the reference.
            auto row = pixels.under;
            PixelBlend::row (row.data() + offset, pixels.source.data() + offset, (int) (row.size() - offset), extraAlpha);
            for (size_t i = offset; i < row.size(); ++i)
                ASSERT_EQ (row[i], rendererBlend (pixels.under[i], pixels.source[i], extraAlpha))
                    << "pixel " << i << " at extra alpha " << extraAlpha;

            // Index 1100 or 1103 has alpha 157, so the colour is translucent and what lies below
            // matters. The 13 pixels make three groups of four and one left over.
            const auto colour = pixels.source[offset + 1100];
            auto layer = pixels.under;
            PixelBlend::colour (layer.data() + offset, colour, 13, extraAlpha);
            // Runs over the whole layer, so that a write before or after the 13 pixels is caught
            // as well.
            for (size_t i = 0; i < layer.size(); ++i)
            {
                const bool covered = i >= offset && i < offset + 13;
                ASSERT_EQ (layer[i], covered ? rendererBlend (pixels.under[i], colour, extraAlpha) : pixels.under[i])
                    << "pixel " << i << " at extra alpha " << extraAlpha;
            }
        }
}
