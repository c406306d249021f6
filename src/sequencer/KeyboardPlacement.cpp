/*
 * Works out both candidate positions beside a cell and picks one by the room the parent has.
 */
#include "sequencer/KeyboardPlacement.h"

#include <algorithm>

KeyboardPlacement::Area KeyboardPlacement::nextToCell (Area cell, int keyboardWidth, int keyboardHeight, Area parent)
{
    const int x = parent.x + std::max (0, (parent.width - keyboardWidth) / 2);
    const int above = cell.y - gap - keyboardHeight;
    const int below = cell.bottom() + gap;
    const int roomAbove = cell.y - parent.y;
    const int roomBelow = parent.bottom() - cell.bottom();

    // The fallback for when neither side fits. With the parent at 0 and 500 high, a keyboard 232
    // high goes to y 60 for a cell at y 300.
    int y = roomAbove >= roomBelow ? above : below;
    if (above >= parent.y)
        y = above;
    else if (below + keyboardHeight <= parent.bottom())
        y = below;
    return { x, y, keyboardWidth, keyboardHeight };
}
