#pragma once

#include <functional>

#include <juce_core/juce_core.h>

#include "core/SchedulerTimer.h"

/** Gathers the messages of one run from the instrument (a dump of several messages) until it has
    been quiet for quietMs, then hands the whole run over once, on a timer of its own. A run that
    grows beyond maxBytes is handed over as overflowed, without its bytes.

        SysexRunCollector dumps (1000, 1 << 22, [this] (const Bytes& run, bool overflowed) { ... });
        dumps.add (message, length);
*/
class SysexRunCollector
{
public:
    using Bytes = juce::Array<juce::uint8>;
    using Ended = std::function<void (const Bytes& run, bool overflowed)>;

    SysexRunCollector (int quietMs, int maxBytes, Ended ended);

    void add (const juce::uint8* message, int length);
    bool isCollecting() const noexcept { return timer.isRunning(); }

private:
    void end();

    const int quietMs, maxBytes;
    Ended ended;
    Bytes run;
    bool overflowed = false;
    SchedulerTimer timer { [this] { end(); } };
};
