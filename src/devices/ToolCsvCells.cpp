#include "devices/ToolCsvCells.h"

#include <limits>

namespace Zandorvik::Tool
{
int readWholeNumber (const juce::String& text)
{
    constexpr juce::int64 limit = juce::int64 (std::numeric_limits<int>::max()) + 1;

    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;

    juce::int64 magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = std::min (limit, magnitude * 10 + (*p - '0'));

    return (int) (negative ? -magnitude : std::min (magnitude, limit - 1));
}

juce::var splitOptionTexts (const juce::String& cell, const char* removedCharacters)
{
    const auto rest = cell.removeCharacters (removedCharacters);
    juce::StringArray texts;
    texts.addTokens (rest, ",", "");
    return texts;
}

int usableLineCount (const juce::StringArray& lines, int numLines)
{
    return juce::jlimit (0, lines.size(), numLines);
}

GroupLookup makeGroupLookup (const juce::Array<juce::var>& tree)
{
    GroupLookup groups;
    for (const auto& entry : tree)
    {
        auto* node = entry.getDynamicObject();
        if (node == nullptr || ! node->hasProperty (CsvKey::name) || ! node->hasProperty (CsvKey::type)
            || node->getProperty (CsvKey::type).toString() != "Group")
            continue;

        const auto& items = node->getProperty (CsvKey::value);
        if (items.isArray())
            groups[node->getProperty (CsvKey::name).toString()].add (items);
    }
    return groups;
}

void fileIntoGroup (juce::Array<juce::var>& tree, GroupLookup& groups, const juce::String& groupName,
                    juce::DynamicObject& item, const juce::String& tag)
{
    const juce::var itemVar (&item);

    if (auto found = groups.find (groupName); found != groups.end())
    {
        for (auto& items : found->second)
            items.getArray()->add (itemVar);
        return;
    }

    const juce::var items (juce::Array<juce::var> { itemVar });
    auto* node = new juce::DynamicObject();
    node->setProperty (CsvKey::name, groupName);
    node->setProperty (CsvKey::type, "Group");
    node->setProperty (CsvKey::tag, tag);
    node->setProperty (CsvKey::value, items);
    tree.add (juce::var (node));
    groups[groupName].add (items);
}
} // namespace Zandorvik::Tool
