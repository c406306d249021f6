#include "cloud/CloudTransfer.h"

#include <cmath>
#include <limits>

#include "platform/CurlLookupRelease.h"

namespace
{
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
} // namespace

CloudTransfer::CloudTransfer (juce::Thread& thread) : juce::Thread ("KelvorinthCloud watchdog"), worker (thread)
{
    // A cancel must not wait for a host-name lookup that the resolver does not answer.
    CurlLookupRelease::install();
    worker.addListener (this);
}

CloudTransfer::~CloudTransfer()
{
    // The watchdog only ever waits on its own event, which stopping signals.
    stopThread (-1);
    worker.removeListener (this);
}

void CloudTransfer::exitSignalSent()
{
    const juce::ScopedLock sl (lock);
    cancelInFlight();
}

void CloudTransfer::cancelInFlight()
{
    if (inFlight != nullptr)
        inFlight->cancel();
}

void CloudTransfer::run()
{
    while (! threadShouldExit())
    {
        int waitMs = -1;
        {
            const juce::ScopedLock sl (lock);
            if (requestActive)
                waitMs = check (nowMs());
        }
        wait (waitMs);
    }
}

int CloudTransfer::check (double now)
{
    if (pace.ranOut)
        return -1;
    const auto& limits = pace.limits;
    const auto runOut = [this]
    {
        pace.ranOut = true;
        cancelInFlight();
        return -1;
    };

    auto next = std::numeric_limits<double>::max();
    if (limits.deadlineMs > 0)
    {
        const auto deadline = pace.startMs + limits.deadlineMs;
        if (now >= deadline)
            return runOut();
        next = deadline;
    }
    if (limits.windowMs > 0 && limits.minBytesPerSecond > 0)
    {
        if (now >= pace.windowStartMs + limits.windowMs)
        {
            const auto least = (juce::int64) limits.minBytesPerSecond * limits.windowMs / 1000;
            if (pace.bytes - pace.windowStartBytes < least)
                return runOut();
            pace.windowStartMs = now;
            pace.windowStartBytes = pace.bytes;
        }
        next = juce::jmin (next, pace.windowStartMs + limits.windowMs);
    }
    return next == std::numeric_limits<double>::max() ? -1 : juce::jmax (1, (int) std::ceil (next - now));
}

//==============================================================================
CloudTransfer::Request::Request (CloudTransfer& transfer, const Limits& limits) : owner (transfer)
{
    {
        const juce::ScopedLock sl (owner.lock);
        const auto now = nowMs();
        owner.pace = { limits, now, now, 0, 0, false };
        owner.requestActive = true;
    }
    if (! owner.isThreadRunning())
        owner.startThread();
    owner.notify();
}

CloudTransfer::Request::~Request()
{
    const juce::ScopedLock sl (owner.lock);
    owner.requestActive = false;
}

void CloudTransfer::Request::received (juce::int64 bytes)
{
    const juce::ScopedLock sl (owner.lock);
    owner.pace.bytes = bytes;
}

bool CloudTransfer::Request::ranOut() const
{
    const juce::ScopedLock sl (owner.lock);
    return owner.pace.ranOut;
}

CloudTransfer::Scope::Scope (Request& request, juce::WebInputStream& stream) : owner (request.owner)
{
    const juce::ScopedLock sl (owner.lock);
    owner.inFlight = &stream;
    if (owner.worker.threadShouldExit() || owner.pace.ranOut)
        stream.cancel();
}

CloudTransfer::Scope::~Scope()
{
    const juce::ScopedLock sl (owner.lock);
    owner.inFlight = nullptr;
}
