#pragma once

#include <vector>

#include <juce_graphics/juce_graphics.h>

/** What each column of a strip shows over a plain background: the rows its drawing covers and
    a hash of their pixels. Two frames' columns tell which rectangles a repaint needs. */
class ColumnExtents
{
public:
    struct Column
    {
        juce::uint64 hash = 0;
        int top = 0, bottom = -1; // rows covered, inclusive; none when bottom < top

        bool isEmpty() const noexcept { return bottom < top; }
        bool showsTheSameAs (const Column& other) const noexcept
        {
            return hash == other.hash && top == other.top && bottom == other.bottom;
        }
    };

    /** The columns of an image: the rows that differ from the background, and their hash. */
    static std::vector<Column> ofImage (const juce::Image& image, juce::Colour background);

    /** Rectangles (columns by rows) that hold every pixel that differs between two frames of
        the same width, as few pixels as can be when each rectangle costs `pixelsPerRectangle`
        pixels more (changed columns are taken in blocks of 32). A column whose changed rows
        all lie in one of the `hidden` rectangles (under opaque content) is left alone. */
    static std::vector<juce::Rectangle<int>> changedAreas (const std::vector<Column>& before,
                                                           const std::vector<Column>& after,
                                                           int pixelsPerRectangle,
                                                           const std::vector<juce::Rectangle<int>>& hidden = {});
};
