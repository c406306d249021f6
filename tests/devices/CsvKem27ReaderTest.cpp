/*
 * Feeds small tables as text through Tool::splitCSVLines and Tool::parseCSVFile_KEM27 and checks
 * the two arrays that come back. The tree holds group nodes in sorted order, whose value lists
 * items and sub-group nodes. The values array holds a record for each data line in line order,
 * including lines that have no item in the tree. An item's index is the position of its record in
 * values, which ties the two together.
 */
#include <gtest/gtest.h>

#include "devices/CsvTestJson.h"
#include "devices/PatchNameComparator.h"
#include "devices/Tool.h"
#include "support/TestEnvironment.h"

using namespace Zandorvik;

namespace
{
struct Kem27Result
{
    juce::Array<juce::var> tree, values;
};

Kem27Result readKem27 (const juce::String& text, const juce::String& tag = "PatchSettings")
{
    Kem27Result result;
    const auto lines = Tool::splitCSVLines (text);
    // The number of lines handed over includes the header, and the empty line after a final line
    // end counts as a data line of its own.
    Tool::parseCSVFile_KEM27 (lines, lines.size(), tag, result.tree, result.values);
    return result;
}

// The single item of a one-line table.
juce::var onlyItem (const juce::String& header, const juce::String& line)
{
    const auto result = readKem27 (header + "\n" + line);
    return result.tree.size() == 1 ? result.tree[0]["value"][0] : juce::var();
}

juce::StringArray groupNames (const Kem27Result& result)
{
    juce::StringArray names;
    for (auto& node : result.tree)
        names.add (node["name"].toString());
    return names;
}
} // namespace

TEST (CsvKem27Reader, KeepsCellsOnItemsAndParameterRecords)
{
    // Columns in any order; the repeated parameterId (the join repeats it) counts at its first position.
    const auto result = readKem27 ("title,def,parameterId,unknown,byteIdx,numBytes,uigroup,uisubgroup,fmt,valueType,shortOptions,optionsDescription,parameterId\n"
                                   "Cutoff,64,12,x,3,1,Filter,Env,x*2,scalar,\"Off,On\",\"Off is off,On is on\",99\n"
                                   "Wave,\"2.5\",13,,4,2,Filter,,,,,,");

    // An empty "uisubgroup" cell is a sub-group name of its own; its nameless node ranks with the items.
    EXPECT_EQ (CsvTestJson::of (result.tree), CsvTestJson::expected (R"([
        {"name":"Filter","type":"Group","tag":"PatchSettings","value":[
            {"name":"","type":"subGroup","value":[
                {"title":"Wave","def":"2.5","parameterId":"13","byteIdx":"4","numBytes":"2","subGroup":"","fmt":"","valueType":"","type":"None",
                 "shortOptions":"","enumeration":[],"optionsDescription":"","enumeration2":[],"index":1}]},
            {"name":"Env","type":"subGroup","value":[
                {"title":"Cutoff","def":"64","parameterId":"12","byteIdx":"3","numBytes":"1","subGroup":"Env","fmt":"x*2","valueType":"scalar","type":"csvknob",
                 "shortOptions":"Off,On","enumeration":["Off","On"],"optionsDescription":"Off is off,On is on","enumeration2":["Off is off","On is on"],"index":0}]}]}])"));

    // The record takes def as a whole number, so 2.5 becomes 2, while the item keeps the cell's
    // text. Records follow line order, although the tree lists Wave before Cutoff.
    EXPECT_EQ (CsvTestJson::of (result.values), CsvTestJson::expected (R"([
        {"def":64,"value":64,"parameterId":"12","byteIdx":"3","numBytes":"1","index":0},
        {"def":2,"value":2,"parameterId":"13","byteIdx":"4","numBytes":"2","index":1}])"));
}

// Of the eight patchName lines only patchNameA makes an item, with a fixed title and kind; B to H
// leave just their records. A uiVisibility of hidden drops the item too, even with blanks around
// it, but Hidden with a capital does not. Without records for the skipped lines, index 9 of the
// item Shown would no longer find its own record.
TEST (CsvKem27Reader, EveryLineHasARecordAtItsIndexEvenWhenNotShown)
{
    const auto result = readKem27 ("cName,uiVisibility,title,def\n"
                                   "patchNameA,,Name,1\n"
                                   "patchNameB,,,2\n"
                                   "patchNameC,,,3\n"
                                   "patchNameD,,,4\n"
                                   "patchNameE,,,5\n"
                                   "patchNameF,,,6\n"
                                   "patchNameG,,,7\n"
                                   "patchNameH,,,8\n"
                                   "secret, hidden ,Secret,9\n"
                                   "shown,Hidden,Shown,10\n"); // and the empty line after the last line end

    ASSERT_EQ (result.values.size(), 11);
    for (int i = 0; i < result.values.size(); ++i)
        EXPECT_EQ (static_cast<int> (result.values[i]["index"]), i);
    EXPECT_FALSE (result.values[10].hasProperty ("def")) << "the empty last line has only its index";

    ASSERT_EQ (result.tree.size(), 1);
    juce::StringArray shown;
    for (auto& item : *result.tree[0]["value"].getArray())
        shown.add (item["title"].toString() + "/" + item["type"].toString() + "/" + item["index"].toString());
    EXPECT_EQ (shown.joinIntoString (" "), "Full Patch Name/csv16char/0 Shown//9 //10");
}

TEST (CsvKem27Reader, CodeNamesFixTheControlKind)
{
    struct Case { const char* line; const char* type; const char* enumeration; };
    // The cName outranks valueType, so a scalar atrophyLock is still a checkbox. The
    // atrophyProfile list runs from min to max: 2 to 4 gives three texts, 3 to 1 gives none, and x
    // reads as 0, so 5 to x is empty as well. Names match by case, which leaves AtrophyLock with
    // the kind of its value type. A null enumeration is not checked.
    const Case cases[] = {
        { "atrophyProfile,boolean,,,\"x,y\"", "csvCombo", R"(["0"])" }, // empty bounds read 0
        { "atrophyProfile,,3,1,", "csvCombo", "[]" },
        { "atrophyProfile,,2,4,", "csvCombo", R"(["2","3","4"])" },
        { "atrophyProfile,,-2,0,", "csvCombo", R"(["-2","-1","0"])" },
        { "atrophyProfile,,5,x,", "csvCombo", "[]" },
        { "atrophyLock,scalar,,,", "csvcheckbox", nullptr },
        { "arpeggiatorEnabled,,,,", "csvcheckbox", nullptr },
        { "arpeggiatorHold,,,,", "csvcheckbox", nullptr },
        { "moniker,text,,,", "csvtwochar", nullptr },
        { "initials,,,,", "csvtwochar", nullptr },
        { "AtrophyLock,bitmask,,,", "csvtogglebutton", nullptr },
    };

    for (const auto& c : cases)
    {
        const auto item = onlyItem ("cName,valueType,min,max,shortOptions", c.line);
        EXPECT_EQ (item["type"].toString(), c.type) << c.line;
        if (c.enumeration != nullptr)
        {
            EXPECT_EQ (CsvTestJson::of (item["enumeration"]), CsvTestJson::expected (c.enumeration)) << c.line;
        }
    }

    // Missing "min" and "max" cells count as 0 and 7, whatever the value type and options said.
    const auto profile = onlyItem ("cName,valueType,shortOptions", "atrophyProfile,boolean,\"x,y\"");
    EXPECT_EQ (profile["type"].toString(), "csvCombo");
    EXPECT_EQ (CsvTestJson::of (profile["enumeration"]), CsvTestJson::expected (R"(["0","1","2","3","4","5","6","7"])"));
    // A damaged range stays small.
    EXPECT_EQ (onlyItem ("cName,min,max", "atrophyProfile,0,2147483647")["enumeration"].getArray()->size(), 128);
}

TEST (CsvKem27Reader, MapsValueTypesToControlKinds)
{
    struct Case { const char* valueType; const char* kind; };
    // The mapping differs from that of Tool::parseCSVFile: there bitmask gives csvswitch and
    // numerate csvspinbox, and recall_memory and yf35patches are kinds of their own, while here
    // they set no type. One shared table would break one of the two readers.
    const Case cases[] = {
        { "", "None" }, { "None", "None" }, { "none", "None" }, { "bitmask", "csvtogglebutton" },
        { "numerate", "csvknob" }, { "scalar", "csvknob" }, { "float", "csvSlider" }, { "slider", "csvSlider" },
        { "bitmask16", "csvcombo_spinbox" }, { "text", "csv_text" }, { "twochar", "csvtwochar" },
        { "csvtwochar", "csvtwochar" }, { "ascii2", "csvtwochar" }, { "patch", "csv_patch" },
        { "enumerate", "csvCombo" }, { "boolean", "csvcheckbox" }, { "bool", "csvcheckbox" },
        { "foo", nullptr }, { "recall_memory", nullptr }, { "yf35patches", nullptr }, { "Bool", nullptr },
    };

    for (const auto& c : cases)
    {
        // The quotes make the empty type a row with one empty cell; written bare it would be an
        // empty line, which has no cells.
        const auto item = onlyItem ("valueType", "\"" + juce::String (c.valueType) + "\"");
        if (c.kind == nullptr)
        {
            EXPECT_FALSE (item.hasProperty ("type")) << c.valueType;
        }
        else
        {
            EXPECT_EQ (item["type"].toString(), c.kind) << c.valueType;
        }
    }
}

TEST (CsvKem27Reader, ModMatrixLinesWithoutGroupGetBusSubGroups)
{
    // A null subGroup stands for an item that sits directly in the group and has no subGroup
    // property.
    struct Case { const char* header; const char* line; const char* group; const char* subGroup; };
    // The bus number is padded to two digits, so mmBus3Amount goes to Mod Matrix 03. The rule
    // needs a uigroup column with an empty cell: a filled cell wins, and without the column the
    // group is None. A name without a number, or with a small b, keeps the empty group.
    const Case cases[] = {
        { "cName,uigroup", "mmBus1Src,", "Mod Matrix", "Mod Matrix 01" },
        { "cName,uigroup", "mmBus12Dest,", "Mod Matrix", "Mod Matrix 12" },
        { "cName,uigroup", "mmBus3Amount,", "Mod Matrix", "Mod Matrix 03" },
        { "cName,uigroup", "mmBusX,", "", nullptr },
        { "cName,uigroup", "mmbus1,", "", nullptr },
        { "cName,uigroup", "mmBus1Src,Mods", "Mods", nullptr },
        { "cName", "mmBus1Src", "None", nullptr },
    };

    for (const auto& c : cases)
    {
        const auto result = readKem27 (juce::String (c.header) + "\n" + c.line);
        ASSERT_EQ (result.tree.size(), 1) << c.line;
        EXPECT_EQ (result.tree[0]["name"].toString(), c.group) << c.line;

        const auto entry = result.tree[0]["value"][0];
        if (c.subGroup == nullptr)
        {
            EXPECT_FALSE (entry.hasProperty ("subGroup")) << c.line;
            continue;
        }
        EXPECT_EQ (entry["name"].toString() + "|" + entry["value"][0]["subGroup"].toString(),
                       juce::String (c.subGroup) + "|" + c.subGroup) << c.line;
    }
}

TEST (CsvKem27Reader, SplitsOptionTextsWithoutTrimming)
{
    struct Case { const char* cell; const char* texts; };
    // The outer quotes keep the commas inside one cell and are gone before the options are split.
    // Quotes around single options go as well, and a trailing comma adds an empty text, but an
    // empty cell gives no text at all.
    const Case cases[] = {
        { "\"Off,On\"", R"(["Off","On"])" },
        { "\"Off, On\"", R"(["Off"," On"])" },
        { "\"A,,B\"", R"(["A","","B"])" },
        { "\"A,\"", R"(["A",""])" },
        { "\"\"\"Off\"\",\"\"On\"\"\"", R"(["Off","On"])" },
        { "\"\"", "[]" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (CsvTestJson::of (onlyItem ("shortOptions", c.cell)["enumeration"]), CsvTestJson::expected (c.texts)) << c.cell;
}

// Patch and patch fx lead although amp comes before them in the alphabet. Group nodes keep the
// name as written; Other is used for ranking only, which places both blank names after LFO.
TEST (CsvKem27Reader, GroupsStartWithPatchThenFollowByName)
{
    const auto result = readKem27 ("uigroup,title\nLFO,1\nPatch,2\namp,3\npatch fx,4\n,5\nAmp,6\n  ,7");
    // "amp" and "Amp" rank equal and keep table order; the empty and the blank name sort as "Other".
    EXPECT_EQ (groupNames (result), juce::StringArray ({ "Patch", "patch fx", "amp", "Amp", "LFO", "", "  " }));
}

TEST (CsvKem27Reader, ResolvesSortNames)
{
    struct Case { const char* json; const char* name; };
    // A blank name, a missing name and a value that is no object resolve to Other; the number 12
    // is read as text.
    const Case cases[] = {
        { R"({"name":"  Osc "})", "Osc" }, { R"({"name":" "})", "Other" }, { R"({"title":"x"})", "Other" },
        { R"(3)", "Other" }, { R"({"name":12})", "12" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Tool::PatchNameComparator::resolvedName (juce::JSON::parse (c.json)), c.name) << c.json;
}

TEST (CsvKem27Reader, EmptyLinesAndEmptyTables)
{
    auto result = readKem27 ("title,uigroup\nA,G\n\nB,G\n");
    EXPECT_EQ (CsvTestJson::of (result.values), R"([{"index": 0}, {"index": 1}, {"index": 2}, {"index": 3}])");
    // The two empty lines have no uigroup cell and so go to None, not to the nameless group that
    // an empty cell gives.
    EXPECT_EQ (groupNames (result), juce::StringArray ({ "G", "None" }));
    // Line B is the second item of G but keeps index 2, because the empty line before it took
    // index 1.
    EXPECT_EQ (static_cast<int> (result.tree[0]["value"][1]["index"]), 2);

    // A header alone, and a call with 0 lines, leave both arrays empty.
    for (int numLines : { 1, 0 })
    {
        const juce::StringArray lines ({ "title,uigroup", "A,G" });
        // On the first pass result still holds the table read above, so the call has to clear both
        // arrays itself; Tool::parseCSVFile appends instead. With numLines 1 the line A,G is
        // present but not read.
        Tool::parseCSVFile_KEM27 (lines, numLines, "General", result.tree, result.values);
        EXPECT_TRUE (result.tree.isEmpty());
        EXPECT_TRUE (result.values.isEmpty());
    }
}

TEST (CsvKem27Reader, ThousandsOfParametersReadInLinearTime)
{
    juce::MemoryOutputStream text;
    text << "parameterId,byteIdx,numBytes,fileName,title,description,uigroup,uisubgroup,uiVisibility,min,max,def,fmt,unit,cName,valueType,shortOptions,optionsDescription\n";
    for (int row = 0; row < 5000; ++row)
        text << row << "," << row << ",1,patch,Title " << row << ",\"Text, with \"\"quotes\"\"\",Group " << row % 40
             << ",Sub " << row % 9 << ",,0,127," << row % 128 << ",x,Hz,p" << row << ",enumerate,\"A,B,C\",\"a,b,c\"\n";

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = readKem27 (text.toString());
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    // The rows share 40 group names through row % 40; the empty last line adds the group None and
    // the 5001st record.
    EXPECT_EQ (result.tree.size(), 41);
    EXPECT_EQ (result.values.size(), 5001);
    EXPECT_LT (elapsed, 5000.0 * TestEnvironment::wallClockScale());
    std::cout << "5000 parameter lines read in " << elapsed << " ms\n";
}
