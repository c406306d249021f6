#include "devices/ToolCsvVeskar.h"

#include "devices/ToolCsv.h"
#include "devices/ToolCsvCells.h"

#include <array>

namespace Zandorvik::Tool
{
namespace
{
enum class VeskarColumn { group, command, title, min, max, enumeration, type, defaultValue, count };

constexpr auto columnCount = (size_t) VeskarColumn::count;

const char* const veskarColumnNames[columnCount] { "GROUP", "COMMAND", "TITLE", "MIN", "MAX",
                                                   "ENUMERATION", "TYPE", "DEFAULT" };

// Commands whose options the settings page shows in its extended list.
const char* const extendedListCommands[] { "0x48", "0x2E", "0x43" };

const juce::Identifier cmdKey { "cmd" };

// Every column starts at position 0, so a column missing from the header reads the first cell.
using VeskarPositions = std::array<int, columnCount>;

VeskarPositions veskarPositions (const juce::StringArray& header)
{
    VeskarPositions positions {};
    for (int cell = 0; cell < header.size(); ++cell)
        for (size_t column = 0; column < columnCount; ++column)
            if (header[cell] == veskarColumnNames[column])
                positions[column] = cell;
    return positions;
}

juce::String controlKind (const juce::String& command, const juce::String& typeCell)
{
    for (auto* extended : extendedListCommands)
        if (command == extended)
            return "common_csvcombo_ex";
    return typeCell == "NUMBER" ? "common_csvspinbox" : "common_csvcombo";
}
} // namespace

void parseCSVFile_VESKAR (const juce::StringArray& lines, int numLines, const juce::String& tag,
                          juce::Array<juce::var>& tree, juce::Array<juce::var>& values)
{
    values.clear();
    tree.clear();

    const int usedLines = usableLineCount (lines, numLines);
    auto groups = makeGroupLookup (tree);
    VeskarPositions positions {};

    for (int n = 0; n < usedLines; ++n)
    {
        const auto cells = parseCSVRow (lines[n]);
        if (n == 0)
        {
            positions = veskarPositions (cells);
            continue;
        }

        // A cell beyond the end of the line reads as empty text.
        const auto cellOf = [&] (VeskarColumn column) { return cells[positions[(size_t) column]]; };

        juce::DynamicObject::Ptr item (new juce::DynamicObject());
        item->setProperty (cmdKey, cellOf (VeskarColumn::command));
        item->setProperty (CsvKey::title, cellOf (VeskarColumn::title));
        item->setProperty (CsvKey::type, controlKind (cellOf (VeskarColumn::command), cellOf (VeskarColumn::type)));
        item->setProperty (CsvKey::tag, tag);
        item->setProperty (CsvKey::index, values.size());
        item->setProperty (CsvKey::min, cellOf (VeskarColumn::min));
        item->setProperty (CsvKey::max, cellOf (VeskarColumn::max));

        auto* record = new juce::DynamicObject();
        record->setProperty (CsvKey::type, 0);
        record->setProperty (cmdKey, cellOf (VeskarColumn::command));
        record->setProperty (CsvKey::value, cellOf (VeskarColumn::defaultValue));
        values.add (juce::var (record));

        item->setProperty (CsvKey::enumeration, splitOptionTexts (cellOf (VeskarColumn::enumeration), "[]\"'"));

        if (const auto groupName = cellOf (VeskarColumn::group); groupName.isNotEmpty())
            fileIntoGroup (tree, groups, groupName, *item, tag);
    }
}
} // namespace Zandorvik::Tool
