#pragma once

/* Where a song-mode panel puts its floating keyboard for an edited step cell, in the panel's
   coordinates: centred across, 8 pixels above the cell when it fits there, else 8 pixels below it
   when it fits there, else on the side with more room, kept inside the panel. */
namespace SongModeKeyboardPlacement
{
struct Box
{
    int x = 0, y = 0, width = 0, height = 0;
};

constexpr int gap = 8;

Box place (const Box& cell, int keyboardWidth, int keyboardHeight, int panelWidth, int panelHeight);
} // namespace SongModeKeyboardPlacement
