#pragma once

#include <deque>
#include <functional>

#include <juce_core/juce_core.h>

#include "core/SchedulerTimer.h"

/** Sends voice banks to the MINDLO in pieces of pieceBytes, one piece every paceMs on its own
    timer, in file order: only the first piece of a bank carries its F0 and only the last its F7.
    A bank added while one is sent goes out after it. The tick that finds the queue empty ends
    the upload. */
class MindloUploadQueue
{
public:
    using Bytes = juce::Array<juce::uint8>;

    struct Callbacks
    {
        /** Sends one piece as it is; false when it could not go out. */
        std::function<bool (const Bytes& piece)> send;
        /** After each piece sent. */
        std::function<void()> sending;
        /** When the upload ends: true when every piece went out. */
        std::function<void (bool allSent)> finished;
    };

    explicit MindloUploadQueue (Callbacks callbacks);

    void append (const Bytes& bank);
    bool isRunning() const noexcept { return running; }

    static constexpr int pieceBytes = 256;
    static constexpr int paceMs = 100;

private:
    void tick();
    void finish (bool allSent);

    Callbacks callbacks;
    std::deque<Bytes> pieces;
    bool running = false;
    SchedulerTimer timer { [this] { tick(); } };
};
