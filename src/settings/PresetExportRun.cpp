/*
 * Runs a preset export as a chain of requests, where a reply through take or a timeout moves the
 * run on. Both paths meet in next, which requests the following index or finishes.
 */
#include "settings/PresetExportRun.h"

PresetExportRun::PresetExportRun (Callbacks c) : callbacks (std::move (c))
{
}

void PresetExportRun::start (juce::Array<int> toRead)
{
    if (running || toRead.isEmpty())
        return;
    indices = std::move (toRead);
    position = 0;
    result = {};
    result.total = indices.size();
    running = true;
    attempts = 0;
    request();
}

void PresetExportRun::request()
{
    ++attempts;
    // Started before the request, so a reply taken inside the callback is not followed by a late
    // timer start.
    timer.start (replyWaitMs);
    if (callbacks.request (indices[position]))
        return;

    // Nothing reaches the instrument any more: the rest cannot be read.
    for (int i = position; i < indices.size(); ++i)
        result.missing.add (indices[i]);
    position = indices.size();
    finish();
}

bool PresetExportRun::take (int index, const juce::uint8* message, int length)
{
    // The running test comes first: after a run, position lies past the last index.
    if (! running || index != indices[position] || message == nullptr || length <= 0)
        return false;
    result.file.addArray (message, length);
    next();
    return true;
}

void PresetExportRun::timedOut()
{
    // A silent preset costs three waits of 300 ms, about 900 ms, before it is listed as missing.
    if (attempts < attemptsPerPreset)
    {
        request();
        return;
    }
    result.missing.add (indices[position]);
    next();
}

void PresetExportRun::next()
{
    ++position;
    callbacks.progress (position, indices.size());
    if (position < indices.size())
    {
        attempts = 0;
        request();
        return;
    }
    finish();
}

void PresetExportRun::finish()
{
    timer.stop();
    running = false;
    callbacks.finished (std::move (result));
    result = {};
}
