/*
 * Gathers message bytes into one run, restarting a quiet-time timer at each accepted add, until
 * end hands the run to the callback.
 */
#include "settings/SysexRunCollector.h"

SysexRunCollector::SysexRunCollector (int quiet, int maximum, Ended e)
    : quietMs (quiet), maxBytes (maximum), ended (std::move (e))
{
}

void SysexRunCollector::add (const juce::uint8* message, int length)
{
    if (message == nullptr || length <= 0)
        return;
    if (overflowed || run.size() + length > maxBytes)
    {
        // Stays set until end, so the rest of an oversized run is dropped too.
        overflowed = true;
        run.clear();
    }
    else
    {
        run.addArray (message, length);
    }
    timer.start (quietMs);
}

void SysexRunCollector::end()
{
    timer.stop();
    const auto finished = std::move (run);
    const bool tooLarge = overflowed;
    // Reset before the callback, so a message added from inside it starts a new run.
    run.clear();
    overflowed = false;
    ended (finished, tooLarge);
}
