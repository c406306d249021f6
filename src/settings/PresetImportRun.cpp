/*
 * Sends messages one by one, with acknowledged driving each further send until finish reports the
 * outcome.
 */
#include "settings/PresetImportRun.h"

PresetImportRun::PresetImportRun (Callbacks c) : callbacks (std::move (c))
{
}

void PresetImportRun::start (std::vector<juce::MidiMessage> toSend)
{
    if (running || toSend.empty())
        return;
    messages = std::move (toSend);
    sent = 0;
    running = true;
    sendNext();
}

void PresetImportRun::sendNext()
{
    callbacks.progress ((int) sent, (int) messages.size());
    // The wait starts before the send, so an answer arriving inside the callback can still stop
    // it.
    timer.start (ackWaitMs);
    if (! callbacks.send (messages[sent++]))
        finish (Outcome::notSent);
}

void PresetImportRun::acknowledged (bool accepted)
{
    if (! running)
        return;
    if (! accepted)
        finish (Outcome::refused);
    else if (sent < messages.size())
        sendNext();
    else
        finish (Outcome::imported);
}

void PresetImportRun::finish (Outcome outcome)
{
    timer.stop();
    // With five messages and the third refused, sent is 3 and taken is 2. The total is read before
    // the list is cleared.
    running = false;
    // The message in flight is not taken unless it was acknowledged.
    const int taken = outcome == Outcome::imported ? (int) sent : juce::jmax (0, (int) sent - 1);
    const int total = (int) messages.size();
    messages.clear();
    callbacks.finished (outcome, taken, total);
}
