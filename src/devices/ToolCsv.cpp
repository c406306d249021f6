#include "devices/ToolCsv.h"

#include "devices/ToolCsvCells.h"
#include "devices/Utf8Text.h"

#include <string>
#include <vector>

namespace Zandorvik::Tool
{
namespace
{
// Calls onPiece (start, end) for every piece of the text between separators that lie outside
// double quotes. separatorLength (p) gives the length of a separator at p, 0 for none.
// Every quote toggles the quoted state, so doubled quotes inside a quoted cell leave it unchanged;
// a quote left open runs to the end of the text. Quotes and separators are ASCII, so the UTF-8
// bytes can be scanned directly.
template <typename SeparatorLength, typename PieceHandler>
void forEachPieceOutsideQuotes (const juce::String& text, SeparatorLength separatorLength, PieceHandler onPiece)
{
    const char* start = text.toRawUTF8();
    if (*start == 0)
        return;

    bool quoted = false;
    for (const char* p = start;; ++p)
    {
        if (*p == '"')
        {
            quoted = ! quoted;
            continue;
        }

        const int separator = (*p == 0 || quoted) ? 0 : separatorLength (p);
        if (*p == 0 || separator > 0)
        {
            onPiece (start, p);
            if (*p == 0)
                return;
            p += separator - 1;
            start = p + 1;
        }
    }
}

int lineEndLength (const char* p)
{
    if (*p == '\n')
        return 1;
    if (*p == '\r')
        return p[1] == '\n' ? 2 : 1;
    return 0;
}

// A quoted cell may hold line breaks only when it closes: at a quote that is not doubled and
// that a comma, a line end or the end of the text follows. Otherwise an open quote affects the
// rest of its line alone. Every line end before the quote that one search stopped at has the
// same answer, so the search is remembered and the text is scanned about once.
struct QuotedLineBreaks
{
    const char* searchedUpTo = nullptr;
    const char* found = nullptr;

    const char* closingQuoteAfter (const char* lineEnd)
    {
        if (lineEnd >= searchedUpTo)
            search (lineEnd);
        return found;
    }

    void search (const char* p)
    {
        for (; *p != 0; ++p)
        {
            if (*p != '"')
                continue;
            if (p[1] == '"')
            {
                ++p;
                continue;
            }
            searchedUpTo = p;
            found = (p[1] == ',' || lineEndLength (p + 1) > 0 || p[1] == 0) ? p : nullptr;
            return;
        }
        searchedUpTo = p;
        found = nullptr;
    }
};

juce::String textBetween (const char* start, const char* end)
{
    return juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (end));
}

// A cell between a pair of quotes loses them, and its doubled quotes become single ones.
juce::String unquotedCell (const char* start, const char* end)
{
    if (end - start < 2 || *start != '"' || end[-1] != '"')
        return textBetween (start, end);

    std::string inner;
    inner.reserve ((size_t) (end - start));
    for (const char* p = start + 1; p < end - 1; ++p)
    {
        inner += *p;
        if (*p == '"' && p + 1 < end - 1 && p[1] == '"')
            ++p;
    }
    return Utf8Text::decode (inner.data(), inner.size());
}

enum class GenericColumn { cName, title, description, uigroup, uisubgroup, valueType, def, ds, min, max, count };

const char* const genericColumnNames[] { "cName", "title", "description", "uigroup", "uisubgroup",
                                         "valueType", "def", "ds", "min", "max" };

// The column at each header position; with a repeated name its last position counts.
std::vector<GenericColumn> genericColumnsByPosition (const juce::StringArray& header)
{
    std::vector<int> positions ((size_t) GenericColumn::count, -1);
    for (int cell = 0; cell < header.size(); ++cell)
        for (size_t column = 0; column < positions.size(); ++column)
            if (header[cell] == genericColumnNames[column])
                positions[column] = cell;

    std::vector<GenericColumn> columns ((size_t) header.size(), GenericColumn::count);
    for (size_t column = 0; column < positions.size(); ++column)
        if (positions[column] >= 0)
            columns[(size_t) positions[column]] = (GenericColumn) column;
    return columns;
}

const juce::Identifier tooltipKey { "tooltip" };

struct GenericLine
{
    juce::DynamicObject::Ptr item { new juce::DynamicObject() };
    juce::String groupName { "None" };
    juce::String subGroupName { "None" };
};

void readGenericCell (GenericColumn column, const juce::String& cell, GenericLine& line, juce::Array<juce::var>& values)
{
    auto& item = *line.item;
    switch (column)
    {
        case GenericColumn::title:       item.setProperty (CsvKey::title, cell); break;
        case GenericColumn::description: item.setProperty (tooltipKey, cell); break;
        case GenericColumn::min:         item.setProperty (CsvKey::min, cell); break;
        case GenericColumn::max:         item.setProperty (CsvKey::max, cell); break;
        case GenericColumn::def:         values.add (readWholeNumber (cell)); break;
        case GenericColumn::ds:          item.setProperty (CsvKey::enumeration, splitOptionTexts (cell, "\"")); break;
        case GenericColumn::valueType:
            if (auto* kind = controlKindForValueType (cell, ValueTypeReader::generic))
                item.setProperty (CsvKey::type, kind);
            break;
        case GenericColumn::uigroup:
            if (cell.isNotEmpty())
                line.groupName = cell;
            break;
        case GenericColumn::uisubgroup:
            if (cell.isNotEmpty())
                line.subGroupName = cell;
            break;
        case GenericColumn::cName:
        case GenericColumn::count:
            break;
    }
}

// Sub-group order: entries without a name first, then by name ignoring case.
bool comesBeforeInSubGroupOrder (const juce::String& firstKey, const juce::String& secondKey)
{
    if (firstKey.isEmpty())
        return secondKey.isNotEmpty();
    return secondKey.isNotEmpty() && firstKey.compareIgnoreCase (secondKey) < 0;
}

juce::String subGroupOrderKey (const juce::var& entry)
{
    auto* object = entry.getDynamicObject();
    return object != nullptr && object->hasProperty (CsvKey::name) ? object->getProperty (CsvKey::name).toString().trim()
                                                                   : juce::String();
}

void sortInSubGroupOrder (juce::Array<juce::var>& entries)
{
    std::vector<std::pair<juce::String, juce::var>> keyed;
    keyed.reserve ((size_t) entries.size());
    for (const auto& entry : entries)
        keyed.emplace_back (subGroupOrderKey (entry), entry);

    std::stable_sort (keyed.begin(), keyed.end(), [] (const auto& first, const auto& second)
                      { return comesBeforeInSubGroupOrder (first.first, second.first); });

    entries.clearQuick();
    for (auto& [key, entry] : keyed)
        entries.add (std::move (entry));
}

bool isGroupNode (const juce::var& entry)
{
    auto* node = entry.getDynamicObject();
    return node != nullptr && node->getProperty (CsvKey::type).toString() == "Group";
}
} // namespace

juce::StringArray splitCSVLines (const juce::String& text)
{
    juce::StringArray lines;
    const char* start = text.toRawUTF8();
    if (*start == 0)
        return lines;

    QuotedLineBreaks quotedLineBreaks;
    bool quoted = false, openedAtCellStart = false;
    for (const char* p = start;; ++p)
    {
        if (*p == '"')
        {
            // A quote right after the closing one is a doubled quote: the cell goes on.
            if (! quoted && ! (p > start && p[-1] == '"'))
                openedAtCellStart = p == start || p[-1] == ',';
            quoted = ! quoted;
            continue;
        }

        const int lineEnd = lineEndLength (p);
        if (lineEnd > 0 && quoted && openedAtCellStart)
        {
            if (const char* closingQuote = quotedLineBreaks.closingQuoteAfter (p))
            {
                p = closingQuote;
                quoted = false;
                continue;
            }
        }

        if (*p == 0 || lineEnd > 0)
        {
            lines.add (textBetween (start, p));
            if (*p == 0)
                return lines;
            p += lineEnd - 1;
            start = p + 1;
            quoted = false;
        }
    }
}

juce::StringArray readCSV (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    return splitCSVLines (file.loadFileAsString());
}

juce::StringArray parseCSVRow (const juce::String& line)
{
    juce::StringArray cells;
    forEachPieceOutsideQuotes (
        line, [] (const char* p) { return *p == ',' ? 1 : 0; },
        [&cells] (const char* start, const char* end) { cells.add (unquotedCell (start, end)); });
    return cells;
}

void parseCSVFile (const juce::StringArray& lines, int numLines, const juce::String& tag,
                   juce::Array<juce::var>& tree, juce::Array<juce::var>& values)
{
    const int usedLines = usableLineCount (lines, numLines);
    auto groups = makeGroupLookup (tree);
    std::vector<GenericColumn> columns;

    for (int n = 0; n < usedLines; ++n)
    {
        const auto cells = parseCSVRow (lines[n]);
        if (n == 0)
        {
            columns = genericColumnsByPosition (cells);
            continue;
        }

        GenericLine line;
        const auto knownCells = std::min ((size_t) cells.size(), columns.size());
        for (size_t cell = 0; cell < knownCells; ++cell)
            readGenericCell (columns[cell], cells[(int) cell], line, values);

        line.item->setProperty (CsvKey::subGroup, line.subGroupName);
        line.item->setProperty (CsvKey::index, n - 1);
        fileIntoGroup (tree, groups, line.groupName, *line.item, tag);
    }

    for (auto& entry : tree)
        if (isGroupNode (entry))
            insertIntoSubGroup (entry);
}

void insertIntoGroup (juce::Array<juce::var>& tree, const juce::String& groupName,
                      juce::DynamicObject& item, const juce::String& tag)
{
    auto groups = makeGroupLookup (tree);
    fileIntoGroup (tree, groups, groupName, item, tag);
}

void insertIntoSubGroup (juce::var& groupNode)
{
    auto* node = groupNode.getDynamicObject();
    if (node == nullptr || ! node->hasProperty (CsvKey::name) || ! isGroupNode (groupNode))
        return;

    auto* entries = node->getProperty (CsvKey::value).getArray();
    if (entries == nullptr)
        return;

    juce::Array<juce::var> regrouped;
    std::unordered_map<juce::String, juce::Array<juce::var>*> subGroups; // first node of each name in the new list

    for (const auto& entry : *entries)
    {
        auto* object = entry.getDynamicObject();
        const auto subGroupName = object != nullptr && object->hasProperty (CsvKey::subGroup)
                                      ? object->getProperty (CsvKey::subGroup).toString()
                                      : juce::String ("None");

        if (subGroupName == "None")
        {
            regrouped.add (entry);
            // An existing sub-group node (from an earlier pass) keeps collecting its members.
            if (object != nullptr && object->getProperty (CsvKey::type).toString() == "subGroup")
                if (auto* members = object->getProperty (CsvKey::value).getArray())
                    subGroups.emplace (object->getProperty (CsvKey::name).toString(), members);
            continue;
        }

        if (auto found = subGroups.find (subGroupName); found != subGroups.end())
        {
            found->second->add (entry);
            continue;
        }

        auto* subGroup = new juce::DynamicObject();
        subGroup->setProperty (CsvKey::name, subGroupName);
        subGroup->setProperty (CsvKey::type, "subGroup");
        subGroup->setProperty (CsvKey::value, juce::Array<juce::var> { entry });
        regrouped.add (juce::var (subGroup));
        subGroups.emplace (subGroupName, subGroup->getProperty (CsvKey::value).getArray());
    }

    sortInSubGroupOrder (regrouped);
    node->setProperty (CsvKey::value, regrouped);
}
} // namespace Zandorvik::Tool
