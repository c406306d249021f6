#pragma once

#include <functional>

#include <juce_core/juce_core.h>

#include "core/SchedulerTimer.h"

/** Reads presets from the instrument one at a time, in a given order, into one .syx file.

    Each request waits replyWaitMs for the reply of its own index; an unanswered request is
    sent again, and a preset still silent after attemptsPerPreset requests is reported missing.
    A reply for any other index (a late one, a duplicate) is not taken, so the file holds each
    preset once and in the order asked for. The wait runs on its own timer.
*/
class PresetExportRun
{
public:
    using Bytes = juce::Array<juce::uint8>;

    struct Result
    {
        /** The replies, whole, in the order of the indices. */
        Bytes file;
        /** The indices that never answered. */
        juce::Array<int> missing;
        int total = 0;
    };

    struct Callbacks
    {
        /** Sends the read request of one index; false when it could not go out. */
        std::function<bool (int index)> request;
        /** Presets handled so far, of the total. */
        std::function<void (int handled, int total)> progress;
        std::function<void (Result)> finished;
    };

    explicit PresetExportRun (Callbacks callbacks);

    /** Starts a run over these indices; nothing for an empty list or while a run goes on. */
    void start (juce::Array<int> indices);
    bool isRunning() const noexcept { return running; }

    /** A preset message carrying this index; true when it was the reply awaited, now taken. */
    bool take (int index, const juce::uint8* message, int length);

    static constexpr int replyWaitMs = 300;
    static constexpr int attemptsPerPreset = 3;

private:
    void request();
    void timedOut();
    void next();
    void finish();

    Callbacks callbacks;
    juce::Array<int> indices;
    int position = 0;
    int attempts = 0;
    bool running = false;
    Result result;
    SchedulerTimer timer { [this] { timedOut(); } };
};
