#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The navigation bar's icons: 70 x 70 SVG drawings in the accent colour. */
namespace NavigationIcons
{
    /** A frame in a 2 x 2 grid holding a sine, a square, a triangle and a sawtooth wave. */
    extern const char* const ICON_WAVETABLE_SVG;
    /** A frame with a wave above a divider and three bars of decreasing length below. */
    extern const char* const ICON_WAVE_PRESET_SVG;

    /** Parses SVG data with "#333333" and "#3D3D3D" (exact case) turned into "#FF8F00";
        null when the text is not a valid SVG document. */
    std::unique_ptr<juce::Drawable> createThemedSVG (const void* data, int size);

    /** Where an entry's icon comes from: an embedded drawing in the accent colour, an embedded
        drawing in the dark colours to recolour, or one of the icon texts above. */
    struct Icon
    {
        enum class Source { embedded, themed, text };
        Source source;
        const char* data;
        int size; ///< of embedded data; unused for a text
    };

    std::unique_ptr<juce::Drawable> createIcon (const Icon& icon);
}
