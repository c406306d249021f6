#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small vector drawings of the welcome page, on a 70 x 70 view box. */
namespace WelcomeDrawings
{
    /** The embedded gear drawing, the picture of a model without a usable picture file. */
    std::unique_ptr<juce::Drawable> createGear();
    /** The gear rendered centred, proportions kept, into a transparent image of this size. */
    juce::Image renderGear (int width, int height);
    /** Three sliders: the side-panel button's image. */
    std::unique_ptr<juce::Drawable> createSlidersIcon();
    /** A right-pointing chevron: the side panel's close button. */
    std::unique_ptr<juce::Drawable> createCloseChevron();
}
