#pragma once

class SequencerController;

/** Puts a short drum pattern into the demo model of the song-mode types 7, 10 and 12, so that the
    tour shows their editors with content; other types are left as they are. */
namespace ScreenshotTourSongModePatterns
{
void fill (SequencerController& controller);
}
