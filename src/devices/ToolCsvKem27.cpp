#include "devices/ToolCsvKem27.h"

#include "devices/PatchNameComparator.h"
#include "devices/ToolCsv.h"
#include "devices/ToolCsvCells.h"

#include <unordered_set>
#include <vector>

namespace Zandorvik::Tool
{
namespace
{
// What a known column's cell does besides being copied onto the item under the column's name.
enum class Kem27Cell { text, record, group, subGroup, visibility, defaultValue, valueType, options, optionsDescription };

struct Kem27Column
{
    juce::Identifier key;
    Kem27Cell kind;
};

std::vector<Kem27Column> makeKem27Columns()
{
    std::vector<Kem27Column> columns {
        { "parameterId", Kem27Cell::record },       { "byteIdx", Kem27Cell::record },
        { "numBytes", Kem27Cell::record },          { "uigroup", Kem27Cell::group },
        { "uisubgroup", Kem27Cell::subGroup },      { "uiVisibility", Kem27Cell::visibility },
        { "def", Kem27Cell::defaultValue },         { "valueType", Kem27Cell::valueType },
        { "shortOptions", Kem27Cell::options },     { "optionsDescription", Kem27Cell::optionsDescription },
    };

    for (const char* name : { "fileName", "page", "title", "shortTitle", "description", "uiadvanced", "min", "max",
                              "align", "fmt", "unit", "cType", "cTypeId", "cName", "scope", "canSet", "canGet",
                              "canSub", "canSave", "resetAllControllers", "voiceEngine", "calibrationEngine",
                              "debugEngine", "numberOfBits", "nrpn", "rpn", "cc", "slave", "slaveShadowIndex",
                              "slaveVoiceGroup", "menu", "typeId", "nameSpace", "enum", "defaults", "validator",
                              "options", "bits", "subTypes" })
        columns.push_back ({ name, Kem27Cell::text });

    return columns;
}

const std::vector<Kem27Column>& kem27Columns()
{
    static const auto columns = makeKem27Columns();
    return columns;
}

// The known column at each header position; a repeated name counts at its first position.
std::vector<const Kem27Column*> kem27ColumnsByPosition (const juce::StringArray& header)
{
    std::vector<const Kem27Column*> byPosition ((size_t) header.size(), nullptr);
    std::unordered_set<const Kem27Column*> placed;

    for (int cell = 0; cell < header.size(); ++cell)
        for (const auto& column : kem27Columns())
            if (header[cell] == column.key.toString() && placed.insert (&column).second)
                byPosition[(size_t) cell] = &column;

    return byPosition;
}

struct CodeNameKind
{
    const char* cName;
    const char* kind;
};

// Code names whose control kind is fixed, whatever their value type says.
const CodeNameKind codeNameKinds[] {
    { "atrophyProfile", "csvCombo" },
    { "atrophyLock", "csvcheckbox" }, { "arpeggiatorEnabled", "csvcheckbox" }, { "arpeggiatorHold", "csvcheckbox" },
    { "moniker", "csvtwochar" }, { "initials", "csvtwochar" },
    { "patchNameA", "csv16char" },
};

// The second to eighth parts of the patch name are edited through the patchNameA row.
const char* const secondaryPatchNames[] { "patchNameB", "patchNameC", "patchNameD", "patchNameE",
                                          "patchNameF", "patchNameG", "patchNameH" };

constexpr int maxAtrophyProfiles = 128;

const juce::Identifier cNameKey { "cName" };
const juce::Identifier defKey { "def" };
const juce::Identifier enumeration2Key { "enumeration2" };

const char* codeNameKind (const juce::String& cName)
{
    for (const auto& entry : codeNameKinds)
        if (cName == entry.cName)
            return entry.kind;
    return nullptr;
}

struct Kem27Line
{
    juce::DynamicObject::Ptr item { new juce::DynamicObject() };
    juce::DynamicObject::Ptr record { new juce::DynamicObject() };
    juce::String groupName { "None" };
    bool hidden = false;
};

void readKem27Cell (const Kem27Column& column, const juce::String& cell, Kem27Line& line)
{
    auto& item = *line.item;
    if (column.kind != Kem27Cell::group && column.kind != Kem27Cell::subGroup)
        item.setProperty (column.key, cell);

    switch (column.kind)
    {
        case Kem27Cell::record:     line.record->setProperty (column.key, cell); break;
        case Kem27Cell::group:      line.groupName = cell; break;
        case Kem27Cell::subGroup:   item.setProperty (CsvKey::subGroup, cell); break;
        case Kem27Cell::visibility: line.hidden = cell.trim() == "hidden"; break;
        case Kem27Cell::defaultValue:
        {
            const auto number = readWholeNumber (cell);
            line.record->setProperty (defKey, number);
            line.record->setProperty (CsvKey::value, number);
            break;
        }
        case Kem27Cell::valueType:
            if (auto* kind = controlKindForValueType (cell, ValueTypeReader::kem27))
                item.setProperty (CsvKey::type, kind);
            break;
        case Kem27Cell::options:            item.setProperty (CsvKey::enumeration, splitOptionTexts (cell, "\"")); break;
        case Kem27Cell::optionsDescription: item.setProperty (enumeration2Key, splitOptionTexts (cell, "\"")); break;
        case Kem27Cell::text:               break;
    }
}

// Profile numbers from "min" (default 0) to "max" (default 7), capped so a damaged range stays small.
juce::var atrophyProfileNumbers (const juce::DynamicObject& item)
{
    const juce::int64 first = item.hasProperty (CsvKey::min) ? readWholeNumber (item.getProperty (CsvKey::min)) : 0;
    const juce::int64 last = item.hasProperty (CsvKey::max) ? readWholeNumber (item.getProperty (CsvKey::max)) : 7;

    juce::StringArray numbers;
    for (auto number = first; number <= last && numbers.size() < maxAtrophyProfiles; ++number)
        numbers.add (juce::String (number));
    return numbers;
}

void applyCodeNameRules (juce::DynamicObject& item)
{
    if (! item.hasProperty (cNameKey))
        return;

    const auto cName = item.getProperty (cNameKey).toString();
    if (auto* kind = codeNameKind (cName))
        item.setProperty (CsvKey::type, kind);

    if (cName == "atrophyProfile")
        item.setProperty (CsvKey::enumeration, atrophyProfileNumbers (item));
    else if (cName == "patchNameA")
        item.setProperty (CsvKey::title, "Full Patch Name");
}

// Modulation-matrix lines without a group are gathered under "Mod Matrix", one sub-group per bus.
void applyModMatrixRule (Kem27Line& line)
{
    const auto cName = line.item->getProperty (cNameKey).toString();
    if (line.groupName.isNotEmpty() || ! cName.startsWith ("mmBus"))
        return;

    auto bus = cName.substring (5).initialSectionContainingOnly ("0123456789");
    if (bus.isEmpty())
        return;
    if (bus.length() == 1)
        bus = "0" + bus;

    line.groupName = "Mod Matrix";
    line.item->setProperty (CsvKey::subGroup, "Mod Matrix " + bus);
}

bool isShownInTree (const Kem27Line& line)
{
    if (line.hidden)
        return false;

    const auto cName = line.item->getProperty (cNameKey).toString();
    for (auto* name : secondaryPatchNames)
        if (cName == name)
            return false;
    return true;
}
} // namespace

void parseCSVFile_KEM27 (const juce::StringArray& lines, int numLines, const juce::String& tag,
                         juce::Array<juce::var>& tree, juce::Array<juce::var>& values)
{
    tree.clear();
    values.clear();

    const int usedLines = usableLineCount (lines, numLines);
    auto groups = makeGroupLookup (tree);
    std::vector<const Kem27Column*> columns;

    for (int n = 0; n < usedLines; ++n)
    {
        const auto cells = parseCSVRow (lines[n]);
        if (n == 0)
        {
            columns = kem27ColumnsByPosition (cells);
            continue;
        }

        Kem27Line line;
        const auto knownCells = std::min ((size_t) cells.size(), columns.size());
        for (size_t cell = 0; cell < knownCells; ++cell)
            if (auto* column = columns[cell])
                readKem27Cell (*column, cells[(int) cell], line);

        applyCodeNameRules (*line.item);
        applyModMatrixRule (line);

        line.item->setProperty (CsvKey::index, n - 1);
        line.record->setProperty (CsvKey::index, n - 1);
        values.add (juce::var (line.record.get()));

        if (isShownInTree (line))
            fileIntoGroup (tree, groups, line.groupName, *line.item, tag);
    }

    for (auto& entry : tree)
        insertIntoSubGroup (entry);

    std::stable_sort (tree.begin(), tree.end(), PatchNameComparator());
}
} // namespace Zandorvik::Tool
