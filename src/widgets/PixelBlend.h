#pragma once

#include <juce_core/juce_core.h>

/** Premultiplied ARGB pixels blended over others as the software renderer blends them, each
    channel: source x extra alpha / 256, plus destination x (256 - that alpha) / 256, at most
    255. Four pixels at a time where the processor has the vector steps for it. */
class PixelBlend
{
public:
    /** `count` pixels of `from` over `to`, at an extra alpha from 1 to 256. */
    static void row (juce::uint32* to, const juce::uint32* from, int count, juce::uint32 extraAlpha);
    /** One colour over `count` pixels of `to`, at an extra alpha from 1 to 256. */
    static void colour (juce::uint32* to, juce::uint32 colour, int count, juce::uint32 extraAlpha);
};
