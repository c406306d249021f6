#pragma once

#include <optional>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws an image first inside each of some areas on its own, then wherever else the clip
    reaches. The renderer intersects a drawn image with every rectangle of the clip, which
    under the many rectangles of a frame of the drifting waves costs more than the pixels; a
    sub-image drawn where the clip holds it whole is a plain copy. Where the graphics draw a
    window's repaint (WindowRenderer), the areas are composed straight into its image. */
class ImageCopy
{
public:
    /** Where an image holds pixels that are not fully transparent. */
    struct Ink
    {
        /** A row's pixels from start to end (exclusive): all of them opaque, all of them one
            colour (a translucent layer), or neither (blended pixel by pixel: this may take in
            short opaque stretches and short fully transparent gaps). */
        struct Run
        {
            enum class Kind { opaque, uniform, mixed };
            int start, end;
            Kind kind;
        };
        /** Rectangles that hold every such pixel. */
        std::vector<juce::Rectangle<int>> parts;
        /** Each row's runs of such pixels, left to right. */
        std::vector<std::vector<Run>> rows;
    };
    static Ink inkOf (const juce::Image& image);
    /** Rectangles of an image (of these bounds) whose every pixel is opaque, by this ink. */
    static std::vector<juce::Rectangle<int>> opaqueParts (const Ink& ink, juce::Rectangle<int> bounds);

    /** `image` with its top left at `origin`, at this opacity; `areas` in the same coordinates,
        `ink` (the image's own) what of the image is drawn inside them. `component` is the
        one being painted, whose top left `origin` is. */
    static void draw (juce::Graphics& g, const juce::Component& component, const juce::Image& image,
                      juce::Point<int> origin, const std::vector<juce::Rectangle<int>>& areas,
                      const Ink& ink, float opacity = 1.0f);

    /** Composes the part `area` of a premultiplied image (with this ink) over another at this
        opacity, from its pixel `at`, as the renderer blends. */
    static void composeOver (juce::Image::BitmapData& destination, juce::Point<int> at,
                             const juce::Image::BitmapData& source, const Ink& ink, juce::Rectangle<int> area,
                             float opacity = 1.0f);
};
