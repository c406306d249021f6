#include "widgets/ContentImageCache.h"

#include "widgets/ImageCopy.h"

ContentImageCache::ContentImageCache (juce::Component& c, Areas areasOfLastFrame, RepaintInFrame inFrame)
    : owner (c), areas (std::move (areasOfLastFrame)), repaintInFrame (std::move (inFrame))
{
}

void ContentImageCache::update (float scale)
{
    const auto bounds = owner.getLocalBounds();
    const auto imageBounds = bounds * scale;
    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB,
                             juce::jmax (1, imageBounds.getWidth()), juce::jmax (1, imageBounds.getHeight()),
                             ! owner.isOpaque());
        validArea.clear();
    }
    if (validArea.containsRectangle (bounds))
        return;

    juce::Graphics imageGraphics (image);
    auto& context = imageGraphics.getInternalContext();
    context.addTransform (juce::AffineTransform::scale (scale));
    for (auto& valid : validArea)
        context.excludeClipRectangle (valid);
    if (! owner.isOpaque())
    {
        context.setFill (juce::Colours::transparentBlack);
        context.fillRect (bounds, true);
        context.setFill (juce::Colours::black);
    }
    owner.paintEntireComponent (imageGraphics, true);
    validArea = bounds;
    ink = ImageCopy::inkOf (image);
    opaqueParts = ImageCopy::opaqueParts (ink, image.getBounds());
}

void ContentImageCache::paint (juce::Graphics& g)
{
    update (g.getInternalContext().getPhysicalPixelScaleFactor());
    const auto bounds = owner.getLocalBounds();
    if (image.getBounds() == bounds)
        return ImageCopy::draw (g, owner, image, {}, areas (owner), ink, owner.getAlpha());
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (image, juce::AffineTransform::scale ((float) bounds.getWidth() / (float) image.getWidth(),
                                                                 (float) bounds.getHeight() / (float) image.getHeight()), false);
}

std::vector<juce::Rectangle<int>> ContentImageCache::getOpaqueAreas() const
{
    if (owner.getAlpha() < 1.0f || image.getBounds() != owner.getLocalBounds() || ! validArea.containsRectangle (owner.getLocalBounds()))
        return {};
    return opaqueParts;
}

void ContentImageCache::repaintKeepingImage()
{
    const juce::ScopedValueSetter<bool> keeping (keepingImage, true);
    if (! repaintInFrame || ! repaintInFrame (owner))
        owner.repaint();
}

void ContentImageCache::repaintForAlpha (juce::Component& component)
{
    if (auto* cache = dynamic_cast<ContentImageCache*> (component.getCachedComponentImage()))
        cache->repaintKeepingImage();
    else
        component.repaint();
}

bool ContentImageCache::invalidateAll()
{
    if (! keepingImage)
        validArea.clear();
    return true;
}

bool ContentImageCache::invalidate (const juce::Rectangle<int>& area)
{
    validArea.subtract (area);
    return true;
}

void ContentImageCache::releaseResources()
{
    image = juce::Image();
    ink = {};
    opaqueParts.clear();
}
