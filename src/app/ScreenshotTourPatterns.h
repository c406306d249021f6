#pragma once

class SequencerController;

/** Demo content for the screenshot tour: a few steps, repeats and song sections put into the
    demo model of the controller's sequencer type, so that its editor shows a pattern. Types
    without an entry are left as they are. */
namespace ScreenshotTourPatterns
{
void fill (SequencerController& controller);
}
