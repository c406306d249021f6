#include "devices/ToolCsvCells.h"

#include <limits>

namespace Zandorvik::Tool
{
namespace
{
// One row per value type: the kind each reader gives it, nullptr where that reader gives none.
struct ValueTypeKinds
{
    const char* valueType;
    const char* generic;
    const char* kem27;
};

const ValueTypeKinds valueTypeKinds[] {
    { "", "None", "None" }, { "None", "None", "None" }, { "none", "None", "None" },
    { "bitmask", "csvswitch", "csvtogglebutton" },
    { "numerate", "csvspinbox", "csvknob" },
    { "scalar", "csvknob", "csvknob" },
    { "float", "csvSlider", "csvSlider" }, { "slider", "csvSlider", "csvSlider" },
    { "bitmask16", "csvcombo_spinbox", "csvcombo_spinbox" },
    { "text", "csv_text", "csv_text" },
    { "twochar", "csvtwochar", "csvtwochar" }, { "csvtwochar", "csvtwochar", "csvtwochar" },
    { "ascii2", "csvtwochar", "csvtwochar" },
    { "patch", "csv_patch", "csv_patch" },
    { "enumerate", "csvCombo", "csvCombo" },
    { "boolean", "csvcheckbox", "csvcheckbox" }, { "bool", "csvcheckbox", "csvcheckbox" },
    { "recall_memory", "recall_memory", nullptr },
    { "yf35patches", "yf35patches", nullptr },
};
} // namespace

const char* controlKindForValueType (const juce::String& valueType, ValueTypeReader reader)
{
    for (const auto& entry : valueTypeKinds)
        if (valueType == entry.valueType)
            return reader == ValueTypeReader::generic ? entry.generic : entry.kem27;
    return nullptr;
}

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
    return commaPieces (cell.removeCharacters (removedCharacters));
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
juce::StringArray commaPieces (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ",", "");
    return pieces;
}
} // namespace Zandorvik::Tool
