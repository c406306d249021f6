#pragma once

#include <functional>

#include <juce_core/juce_core.h>

/** The bytes of a block as a stream that ends early once the stop request is raised, so that a
    long digest or copy of a download lets the worker quit. */
class StoppableInput : public juce::MemoryInputStream
{
public:
    StoppableInput (const juce::MemoryBlock& block, std::function<bool()> shouldStop);

    int read (void* destination, int maxBytes) override;

    /** True once a read met the stop request: what was read is not the whole block. */
    bool wasStopped() const { return stopped; }

private:
    std::function<bool()> shouldStop;
    bool stopped = false;
};
