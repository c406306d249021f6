#include "cloud/StoppableInput.h"

StoppableInput::StoppableInput (const juce::MemoryBlock& block, std::function<bool()> stop)
    : juce::MemoryInputStream (block, false), shouldStop (std::move (stop))
{
}

int StoppableInput::read (void* destination, int maxBytes)
{
    stopped = stopped || (shouldStop && shouldStop());
    return stopped ? 0 : juce::MemoryInputStream::read (destination, maxBytes);
}
