#pragma once

#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

/** The renderer of a window's repaint, as the framework's own, that also keeps the image it
    draws on: an opaque component whose pixels are kept ready (the drifting waves) can copy
    them straight into that image instead of through the renderer's blending. */
class WindowRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    WindowRenderer (const juce::Image& image, juce::Point<int> origin, const juce::RectangleList<int>& clip);

    /** Where the top left of a component lies in the image, when `g` draws a window's repaint
        with this renderer, unscaled and untransformed, and `g` paints that component. */
    static std::optional<juce::Point<int>> pixelOrigin (juce::Graphics& g, const juce::Component& component);

    /** The image that `g` draws on, when pixelOrigin has found one. */
    static const juce::Image& imageOf (juce::Graphics& g);

private:
    juce::Image target;
    juce::Point<int> origin;
};
