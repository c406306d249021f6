#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The device window's extra title-bar drawings: 70 x 70, orange strokes of width 5. */
namespace TitleBarIcons
{
    /** Three bars and a chevron pointing left (expanded) or right (collapsed). */
    std::unique_ptr<juce::Drawable> navigationToggle (bool pressed);
    /** A vertical double arrow, or a rounded square while pressed. */
    std::unique_ptr<juce::Drawable> verticalMaximise (bool pressed);
}
