#pragma once

#include <juce_core/juce_core.h>

/* The codes the step editors show and store: the timing offset ("Quan") and the repeat count. */
namespace StepCodes
{
/** The offset list has the items "-23" to "23" with the ids 1 to 47 (offset t has id t + 24). */
constexpr int quanItemCount = 47;
constexpr int quanZeroItem = 24;

juce::String quanCaption (int itemId);
/** The stored code of an item: 0 to 23 for the offsets 0 to +23, 0x80 + n for -n; -1 for no item. */
int quanCodeOfItem (int itemId);
/** The item that shows a stored code; 0 (none) for a code without one, such as 0x80 or 24 to 128. */
int quanItemOfCode (int code);

/** The repeat counts 1, 2, 4 and 8, stored as the codes 0 to 3. */
constexpr int repeatCountCodes = 4;
/** "1", "2", "4" or "8" for the codes 0 to 3; empty for another code. */
juce::String repeatCountCaption (int code);
} // namespace StepCodes
