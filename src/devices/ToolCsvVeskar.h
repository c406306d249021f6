#pragma once

#include <juce_core/juce_core.h>

namespace Zandorvik::Tool
{
/** Reads the VESKAR settings table: clears both arrays, then files one item per line with a
    group into the tree and appends one value record {type 0, cmd, value} per data line. */
void parseCSVFile_VESKAR (const juce::StringArray& lines, int numLines, const juce::String& tag,
                          juce::Array<juce::var>& tree, juce::Array<juce::var>& values);
} // namespace Zandorvik::Tool
