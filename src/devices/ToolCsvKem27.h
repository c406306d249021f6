#pragma once

#include <juce_core/juce_core.h>

namespace Zandorvik::Tool
{
/** Reads a flash-layout parameter table: clears both arrays, then fills the definition tree
    (sub-grouped, group nodes sorted with PatchNameComparator) and one parameter record per
    data line into the value table, so that record i has index i. */
void parseCSVFile_KEM27 (const juce::StringArray& lines, int numLines, const juce::String& tag,
                         juce::Array<juce::var>& tree, juce::Array<juce::var>& values);
} // namespace Zandorvik::Tool
