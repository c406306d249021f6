#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An image component that fades (its alpha animated) over the drifting waves: a change of its
    alpha repaints it without redrawing the image kept of it (ContentImageCache). */
class FadingImageComponent : public juce::ImageComponent
{
public:
    using juce::ImageComponent::ImageComponent;

    void alphaChanged() override;
};
