/*
 * Blends runs of premultiplied pixels in integer arithmetic, giving each 8-bit channel 16 bits of
 * room so that a product can't spill into its neighbour. With SSE2 both entry points take four
 * pixels a step and leave the last zero to three to Channels; without it Channels does them all.
 * The two paths give the same bytes, so a change to the rounding or the limit belongs in both.
 */
#include "widgets/PixelBlend.h"

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
juce::uint32 evenBytes (juce::uint32 v) noexcept { return v & 0x00ff00ffu; }
juce::uint32 oddBytes (juce::uint32 v) noexcept { return (v >> 8) & 0x00ff00ffu; }
// Each half holds a sum of at most 510, so its bit 8 tells an overflow: 300 is 0x12c, 0x100 - 1
// gives 0xff, and the OR makes the channel 255. Without overflow the 0x100 is masked away.
juce::uint32 clamp (juce::uint32 v) noexcept { return (v | (0x01000100u - oddBytes (v))) & 0x00ff00ffu; }

/** A pixel's channels in two pairs (blue and red, green and alpha), at an extra alpha. */
struct Channels
{
    juce::uint32 even, odd;

    Channels (juce::uint32 pixel, juce::uint32 extraAlpha) noexcept
        : even (evenBytes (pixel)), odd (oddBytes (pixel))
    {
        // 256 leaves the pixel as it is and needs no product; below it, 200 at 128 becomes 25600 /
        // 256 = 100.
        if (extraAlpha < 256)
        {
            even = oddBytes (even * extraAlpha);
            odd = oddBytes (odd * extraAlpha);
        }
    }

    juce::uint32 over (juce::uint32 destination) const noexcept
    {
        // At alpha 255 the rest is 1 and 255 x 1 / 256 drops to 0, so an opaque pixel replaces the
        // destination exactly; at alpha 0 the rest is 256 and keeps it exactly.
        const juce::uint32 rest = 0x100u - (odd >> 16);
        return clamp (even + oddBytes (evenBytes (destination) * rest))
             | (clamp (odd + oddBytes (oddBytes (destination) * rest)) << 8);
    }
};

#if defined(__SSE2__)
/** Two pixels' channels as 16-bit lanes, times a factor per lane, / 256. */
__m128i scaled (__m128i channels, __m128i factor) noexcept
{
    // The largest product, 255 x 256 = 65280, fits an unsigned lane, so its low half is all of it
    // and the shift must be the logical one.
    return _mm_srli_epi16 (_mm_mullo_epi16 (channels, factor), 8);
}

/** Each pixel's 256 - alpha in all four of its lanes. */
__m128i restOf (__m128i channels) noexcept
{
    // Lane 3 of each four holds the alpha.
    const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (channels, 0xff), 0xff);
    return _mm_sub_epi16 (_mm_set1_epi16 (256), alpha);
}

/** Source over destination for two pixels, as 16-bit lanes. */
__m128i over (__m128i source, __m128i destination) noexcept
{
    return _mm_add_epi16 (source, scaled (destination, restOf (source)));
}
#endif
} // namespace

void PixelBlend::row (juce::uint32* to, const juce::uint32* from, int count, juce::uint32 extraAlpha)
{
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto extra = _mm_set1_epi16 ((short) extraAlpha);
    for (; i + 4 <= count; i += 4)
    {
        const auto source = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (from + i));
        const auto destination = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (to + i));
        auto low = _mm_unpacklo_epi8 (source, zero), high = _mm_unpackhi_epi8 (source, zero);
        if (extraAlpha < 256)
        {
            low = scaled (low, extra);
            high = scaled (high, extra);
        }
        // The pack limits sums above 255 to 255, as clamp does.
        const auto blended = _mm_packus_epi16 (over (low, _mm_unpacklo_epi8 (destination, zero)),
                                               over (high, _mm_unpackhi_epi8 (destination, zero)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (to + i), blended);
    }
#endif
    for (; i < count; ++i)
        to[i] = Channels (from[i], extraAlpha).over (to[i]);
}

void PixelBlend::colour (juce::uint32* to, juce::uint32 colour, int count, juce::uint32 extraAlpha)
{
    // The extra alpha goes in once here, so the loops below only blend.
    const Channels channels (colour, extraAlpha);
    int i = 0;
#if defined(__SSE2__)
    const auto zero = _mm_setzero_si128();
    const auto pixel = (int) (channels.even | (channels.odd << 8));
    const auto source = _mm_unpacklo_epi8 (_mm_set1_epi32 (pixel), zero);
    const auto rest = restOf (source);
    for (; i + 4 <= count; i += 4)
    {
        const auto destination = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (to + i));
        const auto blended = _mm_packus_epi16 (_mm_add_epi16 (source, scaled (_mm_unpacklo_epi8 (destination, zero), rest)),
                                               _mm_add_epi16 (source, scaled (_mm_unpackhi_epi8 (destination, zero), rest)));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (to + i), blended);
    }
#endif
    for (; i < count; ++i)
        to[i] = channels.over (to[i]);
}
