#include "cloud/CloudTransfer.h"

CloudTransfer::CloudTransfer (juce::Thread& thread) : worker (thread)
{
    worker.addListener (this);
}

CloudTransfer::~CloudTransfer()
{
    worker.removeListener (this);
}

void CloudTransfer::exitSignalSent()
{
    const juce::ScopedLock sl (lock);
    if (inFlight != nullptr)
        inFlight->cancel();
}

CloudTransfer::Scope::Scope (CloudTransfer& transfer, juce::WebInputStream& stream) : owner (transfer)
{
    const juce::ScopedLock sl (owner.lock);
    owner.inFlight = &stream;
    if (owner.worker.threadShouldExit())
        stream.cancel();
}

CloudTransfer::Scope::~Scope()
{
    const juce::ScopedLock sl (owner.lock);
    owner.inFlight = nullptr;
}
