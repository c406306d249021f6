#pragma once

#include <juce_core/juce_core.h>

/** The one transfer a worker thread has in flight. The thread's exit request cancels it, and
    a transfer begun after that request is cancelled at once: quitting never waits on the network. */
class CloudTransfer : private juce::Thread::Listener
{
public:
    explicit CloudTransfer (juce::Thread& worker);
    ~CloudTransfer() override;

    /** While it lives, the stream is the transfer in flight. */
    class Scope
    {
    public:
        Scope (CloudTransfer& owner, juce::WebInputStream& stream);
        ~Scope();

    private:
        CloudTransfer& owner;

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

private:
    void exitSignalSent() override;

    juce::Thread& worker;
    juce::CriticalSection lock;
    juce::WebInputStream* inFlight = nullptr;

    JUCE_DECLARE_NON_COPYABLE (CloudTransfer)
};
