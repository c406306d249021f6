#pragma once

#include <juce_core/juce_core.h>

/** A short text for a list of device slots, in the one-based tags the user sees. */
class SlotRangeText
{
public:
    /** "A006 - A008" for consecutive slots, "A001" for one, else up to four tags and ", ...". */
    static juce::String describe (const juce::Array<int>& slots);

private:
    static bool isConsecutive (const juce::Array<int>& slots);
};
