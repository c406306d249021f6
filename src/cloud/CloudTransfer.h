#pragma once

#include <juce_core/juce_core.h>

/** The one transfer a worker thread has in flight, and how long it may take.

    The thread's exit request cancels it, and a transfer begun after that request is cancelled at
    once: quitting never waits on the network. A watchdog thread cancels a request that outlives
    its deadline, or one that brings less than its least average rate over a window.
*/
class CloudTransfer : private juce::Thread::Listener, private juce::Thread
{
public:
    /** What one request may take; a limit of 0 is no limit. */
    struct Limits
    {
        /** The whole request, redirects included. */
        int deadlineMs = 0;
        /** Each window of this length must bring minBytesPerSecond on average. */
        int windowMs = 0;
        int minBytesPerSecond = 0;
    };

    explicit CloudTransfer (juce::Thread& worker);
    ~CloudTransfer() override;

    /** One request across its redirects; its limits count from here. */
    class Request
    {
    public:
        Request (CloudTransfer& owner, const Limits& limits);
        ~Request();

        /** The body bytes read so far, for the rate. */
        void received (juce::int64 bytes);
        /** True once the request ran out of time or rate and was cancelled. */
        bool ranOut() const;

    private:
        friend class CloudTransfer;
        CloudTransfer& owner;

        JUCE_DECLARE_NON_COPYABLE (Request)
    };

    /** While it lives, the stream is the request's transfer in flight. */
    class Scope
    {
    public:
        Scope (Request& request, juce::WebInputStream& stream);
        ~Scope();

    private:
        CloudTransfer& owner;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

private:
    /** Where the request in flight stands against its limits. */
    struct Pace
    {
        Limits limits;
        double startMs = 0.0;
        double windowStartMs = 0.0;
        juce::int64 windowStartBytes = 0;
        juce::int64 bytes = 0;
        bool ranOut = false;
    };

    void exitSignalSent() override;
    void run() override;
    /** Cancels the request when it has run out; otherwise the milliseconds to its next check (-1: none). */
    int check (double nowMs);
    void cancelInFlight();

    juce::Thread& worker;
    juce::CriticalSection lock;
    // Under the lock.
    juce::WebInputStream* inFlight = nullptr;
    bool requestActive = false;
    Pace pace;

    JUCE_DECLARE_NON_COPYABLE (CloudTransfer)
};
