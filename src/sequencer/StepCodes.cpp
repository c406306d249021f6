#include "sequencer/StepCodes.h"

namespace StepCodes
{
namespace
{
constexpr int negative = 0x80;
constexpr int largestOffset = 23;
} // namespace

juce::String quanCaption (int itemId)
{
    return juce::String (itemId - quanZeroItem);
}

int quanCodeOfItem (int itemId)
{
    if (itemId < 1 || itemId > quanItemCount)
        return -1;
    const int offset = itemId - quanZeroItem;
    return offset < 0 ? negative - offset : offset;
}

int quanItemOfCode (int code)
{
    if (code >= 0 && code <= largestOffset)
        return code + quanZeroItem;
    if (code > negative && code <= negative + largestOffset)
        return quanZeroItem - (code - negative);
    return 0;
}

juce::String repeatCountCaption (int code)
{
    return juce::isPositiveAndBelow (code, repeatCountCodes) ? juce::String (1 << code) : juce::String();
}
} // namespace StepCodes
