#pragma once

#include <juce_graphics/juce_graphics.h>

/** Fonts, canvases and PNG output shared by the artwork painters. */
namespace Artwork
{
    /** Describes why the artwork font cannot draw text, or returns an empty text when it can. */
    juce::String checkFont();

    /** The artwork font (a Debian system face) at the given height. */
    juce::Font font (float height, bool bold = true);

    /** A transparent ARGB picture. */
    juce::Image canvas (int width, int height);

    /** Writes the picture as an RGBA PNG through a temporary file; false when it could not be written. */
    bool writePng (const juce::Image& image, const juce::File& file);

    /** Draws one line of text centred in the area, shrunk until it fits the area's width. */
    void drawFittedLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                         juce::Colour colour, bool bold = true);
}
