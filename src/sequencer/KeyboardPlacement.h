#pragma once

/* Where the floating pitch keyboard goes next to the step cell it edits. */
namespace KeyboardPlacement
{
/** Gap between the keyboard and the cell. */
constexpr int gap = 8;

/** An area in the keyboard's parent. */
struct Area
{
    int x = 0, y = 0, width = 0, height = 0;

    int bottom() const { return y + height; }
    bool operator== (const Area& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

/** The keyboard's area in its parent for a cell there: centred across, gap pixels above the cell
    when it fits above within the parent, else gap pixels below when it fits there, else next to
    the cell on the side with more room. It never covers the cell. */
Area nextToCell (Area cell, int keyboardWidth, int keyboardHeight, Area parent);
} // namespace KeyboardPlacement
