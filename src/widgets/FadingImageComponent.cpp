#include "widgets/FadingImageComponent.h"

#include "widgets/ContentImageCache.h"

void FadingImageComponent::alphaChanged()
{
    if (auto* cache = dynamic_cast<ContentImageCache*> (getCachedComponentImage()))
        return cache->repaintKeepingImage();
    juce::ImageComponent::alphaChanged();
}
