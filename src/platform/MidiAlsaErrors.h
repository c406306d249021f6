#pragma once

/** ALSA's own error reports, which it prints on stderr. */
namespace MidiAlsaErrors
{
/** Replaces ALSA's error printer by one that prints nothing (a no-op off Linux or when ALSA
    is not loaded). Looked up at run time, so nothing more is linked. Cheap enough to call
    before every use: the framework's audio devices put the default printer back when they go. */
void silence();
} // namespace MidiAlsaErrors
