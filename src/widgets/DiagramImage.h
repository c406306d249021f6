#pragma once

#include <juce_graphics/juce_graphics.h>

/** Diagram pictures of the instruments, made to stay visible on the dark pages. */
class DiagramImage
{
public:
    /** The image itself, or, when much of its edge is transparent, a copy drawn on a light card
        with curved corners and a border of 2.5 % of its width (at least 8 px) on every side. */
    static juce::Image onLightCard (const juce::Image& image);

    /** Edge pixels read: 16 along each of the four sides. */
    static constexpr int edgeSamples = 64;
};
