/*
 * Finds the parts of a component that changed without asking for a repaint. A cache attached to
 * the component keeps its last pixels and draws again just the areas invalidated since; a full
 * redraw first invalidates the caches, and the two images are then compared. Both come from the
 * same paint of the holder window, so they differ where a repaint was left out.
 */
#include "support/ShownPixels.h"

namespace
{
// Largest difference of one channel that still counts as equal: 100 against 102 passes, 100
// against 103 does not.
constexpr int edgeRounding = 2;

/** What a window keeps of the component: the pixels last painted, and the areas repainted since,
    which the next paint draws again one by one, each under a plain rectangular clip, as a
    window's peer draws the areas it was asked to. */
class ScreenCache : public juce::CachedComponentImage
{
public:
    explicit ScreenCache (juce::Component& shown) : owner (shown) {}

    void paint (juce::Graphics& g) override
    {
        const auto bounds = owner.getLocalBounds();
        // A null image has empty bounds, so the first paint and the one after releaseResources
        // come through here too and draw everything.
        if (image.getBounds() != bounds)
        {
            image = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
            invalid = bounds;
        }
        invalid.clipTo (bounds);
        for (const auto& area : invalid)
        {
            // Cleared first, since a translucent component would otherwise blend with its own old
            // pixels.
            image.clear (area);
            juce::Graphics onImage (image);
            onImage.reduceClipRegion (area);
            owner.paintEntireComponent (onImage, true);
        }
        invalid.clear();
        g.drawImageAt (image, 0, 0);
    }

    // Returning true lets the framework carry the repaint on to the parents.
    bool invalidateAll() override
    {
        invalid = owner.getLocalBounds();
        return true;
    }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        invalid.add (area);
        return true;
    }

    void releaseResources() override { image = {}; }

private:
    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> invalid;
};

// Visits the children too: one with a cache of its own would otherwise hand old pixels to the
// redraw.
void invalidateCaches (juce::Component& c)
{
    if (auto* cache = c.getCachedComponentImage())
        cache->invalidateAll();
    for (auto* child : c.getChildren())
        invalidateCaches (*child);
}
} // namespace

ShownPixels::ShownPixels (juce::Component& shown) : component (shown)
{
    // The holder is the window: its child paints through its cache, as children do in a window.
    holder.setOpaque (true);
    // Reaches the component's far corner, so the component keeps its position: at (10, 20) with
    // 300 x 200 the holder becomes 310 x 220.
    holder.setBounds (0, 0, component.getRight(), component.getBottom());
    holder.addAndMakeVisible (component);
    holder.addToDesktop (0);
    holder.setVisible (true);
    component.setCachedComponentImage (new ScreenCache (component));
    paint();
}

ShownPixels::~ShownPixels()
{
    // The cache refers to the component, which lives on, so it is removed before the holder lets
    // go.
    component.setCachedComponentImage (nullptr);
    holder.removeChildComponent (&component);
    holder.removeFromDesktop();
}

juce::Image ShownPixels::paint()
{
    juce::Image image (juce::Image::ARGB, holder.getWidth(), holder.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    holder.paintEntireComponent (g, true);
    // A clipped image shares the pixels of the whole one; the copy stands on its own.
    return image.getClippedImage (component.getBounds()).createCopy();
}

juce::Image ShownPixels::shown()
{
    return paint();
}

juce::Image ShownPixels::redrawn()
{
    invalidateCaches (component);
    return paint();
}

juce::Rectangle<int> ShownPixels::staleArea (juce::Rectangle<int> area)
{
    // Must come before the redraw, which brings the caches up to date and so wipes out the
    // difference.
    const auto before = shown();
    const auto after = redrawn();
    const auto stale = differingArea (before, after, area);
    return stale;
}

juce::Rectangle<int> ShownPixels::differingArea (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    if (a.getBounds() != b.getBounds())
        return a.getBounds().getUnion (b.getBounds());
    area = area.isEmpty() ? a.getBounds() : area.getIntersection (a.getBounds());
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> differing;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const auto* ra = pa.getLinePointer (y);
        const auto* rb = pb.getLinePointer (y);
        const auto rowStart = (size_t) (area.getX() * pa.pixelStride);
        // Rows that match byte for byte need no look at single pixels.
        if (std::memcmp (ra + rowStart, rb + rowStart, (size_t) (area.getWidth() * pa.pixelStride)) == 0)
            continue;
        for (int x = area.getX(); x < area.getRight(); ++x)
            for (int k = 0; k < pa.pixelStride; ++k)
                if (std::abs (ra[x * pa.pixelStride + k] - rb[x * pb.pixelStride + k]) > edgeRounding)
                {
                    // Grows one box around all differences: pixels (9, 2) and (4, 7) give x 4, y
                    // 2, width 6, height 6.
                    differing = differing.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : differing.getUnion ({ x, y, 1, 1 });
                    break;
                }
    }
    return differing;
}
