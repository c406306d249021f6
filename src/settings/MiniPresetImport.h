#pragma once

#include <functional>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/SchedulerTimer.h"

/** A mini-preset file on its way to the instrument: the first message goes out at once, each
    further one when the pause after the previous one has passed, on a timer of its own; the step
    after the last message ends the import. A message the port does not take ends it at once.

        import.start (messages, [] (const Bytes&) { return 200; });
*/
class MiniPresetImport
{
public:
    using Bytes = juce::Array<juce::uint8>;
    /** True when the port took the message. */
    using Send = std::function<bool (const Bytes&)>;
    /** The pause after a message, in ms. */
    using Pause = std::function<int (const Bytes&)>;
    /** Told the fraction of the file already sent, before each message. */
    using Progress = std::function<void (double)>;
    /** Told once at the end: true when every message went out. */
    using Finished = std::function<void (bool)>;

    MiniPresetImport (Send send, Progress progress, Finished finished);

    void start (std::vector<Bytes> messages, Pause pauseAfter);
    /** Sends the next message now, or ends the import after the last. */
    void step();
    /** Drops the import without telling anyone. */
    void cancel();
    bool isRunning() const noexcept { return running; }

private:
    void finish (bool sentAll);

    Send send;
    Progress progress;
    Finished finished;
    Pause pauseAfter;
    std::vector<Bytes> messages;
    size_t next = 0;
    juce::int64 sentBytes = 0, totalBytes = 0;
    bool running = false;
    SchedulerTimer timer { [this] { step(); } };
};
