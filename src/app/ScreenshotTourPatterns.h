#pragma once

class SequencerController;

/** A few steps put into the demo device's pattern before the tour photographs its sequencer
    page, so that every editor is shown with content. Tour only. */
namespace ScreenshotTourPatterns
{
/** Fills the model of the controller's type and posts its change message; other types stay. */
void fill (SequencerController& controller);
}
