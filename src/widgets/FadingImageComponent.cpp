/*
 * Replaces Component's plain repaint on an alpha change with ContentImageCache's own.
 */
#include "widgets/FadingImageComponent.h"

#include "widgets/ContentImageCache.h"

void FadingImageComponent::alphaChanged()
{
    ContentImageCache::repaintForAlpha (*this);
}
