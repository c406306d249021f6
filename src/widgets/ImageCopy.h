#pragma once

#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws an image first inside each of some areas on its own, then wherever else the clip
    reaches. The renderer intersects a drawn image with every rectangle of the clip, which
    under the many rectangles of a frame of the drifting waves costs more than the pixels; a
    sub-image drawn where the clip holds it whole is a plain copy. */
class ImageCopy
{
public:
    /** The parts of an image that hold a pixel that is not fully transparent, as rectangles. */
    static std::vector<juce::Rectangle<int>> inkedParts (const juce::Image& image);

    /** `image` with its top left at `origin`, at this opacity; `areas` in the same coordinates,
        `inked` (the image's own) what of the image is drawn inside them. */
    static void draw (juce::Graphics& g, const juce::Image& image, juce::Point<int> origin,
                      const std::vector<juce::Rectangle<int>>& areas, const std::vector<juce::Rectangle<int>>& inked,
                      float opacity = 1.0f);
};
