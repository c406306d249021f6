/*
 * Gives painting code direct access to the pixels behind a juce::Graphics. Ask pixelOrigin first
 * and call imageOf only when it returned a point, because imageOf casts by reference and throws on
 * any other renderer.
 */
#include "widgets/WindowRenderer.h"

WindowRenderer::WindowRenderer (const juce::Image& image, juce::Point<int> o, const juce::RectangleList<int>& clip)
    : juce::LowLevelGraphicsSoftwareRenderer (image, o, clip), target (image), origin (o)
{
}

std::optional<juce::Point<int>> WindowRenderer::pixelOrigin (juce::Graphics& g, const juce::Component& component)
{
    auto* renderer = dynamic_cast<WindowRenderer*> (&g.getInternalContext());
    auto* peer = component.getPeer();
    if (renderer == nullptr || peer == nullptr || renderer->target.getFormat() != juce::Image::ARGB
        || renderer->getPhysicalPixelScaleFactor() != 1.0f)
        return std::nullopt;
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (c->isTransformed())
            return std::nullopt;
    // A component at (40, 30) in its window, with an origin of (-10, -20), starts at pixel (30,
    // 10).
    return peer->getComponent().getLocalPoint (&component, juce::Point<int>()) + renderer->origin;
}

const juce::Image& WindowRenderer::imageOf (juce::Graphics& g)
{
    return dynamic_cast<WindowRenderer&> (g.getInternalContext()).target;
}
