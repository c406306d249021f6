/*
 * Reports a byte only when its claim mask is 0; one claimed bit is enough to leave it out.
 */
#include "sequencer/PatternLayout.h"

namespace PatternLayout
{
juce::StringArray findGaps (const char* blockName, const Claims& claims)
{
    juce::StringArray gaps;
    for (size_t i = 0; i < claims.size(); ++i)
        if (claims[i] == 0)
            gaps.add (juce::String (blockName) + ": byte " + juce::String ((int) i) + " has no field");
    return gaps;
}
} // namespace PatternLayout
