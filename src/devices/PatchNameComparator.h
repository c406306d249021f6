#pragma once

#include <juce_core/juce_core.h>

namespace Zandorvik::Tool
{
/** Orders the group nodes of a parameter table: names beginning with "Patch" (any case) first,
    then by name ignoring case. */
class PatchNameComparator
{
public:
    /** The sort name of a node: its "name" trimmed, or "Other" when that is missing or empty. */
    static juce::String resolvedName (const juce::var& node);

    bool operator() (const juce::var& first, const juce::var& second) const;
};
} // namespace Zandorvik::Tool
