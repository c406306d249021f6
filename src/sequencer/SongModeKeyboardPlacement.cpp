/*
 * Computes the keyboard's box from plain numbers, without touching a component.
 */
#include "sequencer/SongModeKeyboardPlacement.h"

#include <algorithm>

namespace SongModeKeyboardPlacement
{
Box place (const Box& cell, int keyboardWidth, int keyboardHeight, int panelWidth, int panelHeight)
{
    Box box { std::max (0, (panelWidth - keyboardWidth) / 2), 0, keyboardWidth, keyboardHeight };
    // A cell at y 100 and a keyboard 80 high give 100 - 8 - 80 = 12, which fits.
    const int above = cell.y - gap - keyboardHeight;
    const int below = cell.y + cell.height + gap;
    const int roomAbove = cell.y;
    const int roomBelow = panelHeight - (cell.y + cell.height);

    if (above >= 0)
        box.y = above;
    else if (below + keyboardHeight <= panelHeight)
        box.y = below;
    else
        box.y = roomAbove > roomBelow ? above : below;

    // The outer max wins, so a keyboard taller than the panel starts at 0.
    box.y = std::max (0, std::min (box.y, panelHeight - keyboardHeight));
    return box;
}
} // namespace SongModeKeyboardPlacement
