#include "devices/PatchNameComparator.h"

namespace Zandorvik::Tool
{
juce::String PatchNameComparator::resolvedName (const juce::var& node)
{
    static const juce::Identifier nameKey { "name" };

    if (auto* object = node.getDynamicObject(); object != nullptr && object->hasProperty (nameKey))
        if (auto name = object->getProperty (nameKey).toString().trim(); name.isNotEmpty())
            return name;
    return "Other";
}

bool PatchNameComparator::operator() (const juce::var& first, const juce::var& second) const
{
    const auto firstName = resolvedName (first);
    const auto secondName = resolvedName (second);
    const bool firstIsPatch = firstName.startsWithIgnoreCase ("Patch");
    const bool secondIsPatch = secondName.startsWithIgnoreCase ("Patch");

    if (firstIsPatch != secondIsPatch)
        return firstIsPatch;
    return firstName.compareIgnoreCase (secondName) < 0;
}
} // namespace Zandorvik::Tool
