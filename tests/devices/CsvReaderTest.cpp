/*
 * Checks the path from a CSV text to the tree and values that Tool::parseCSVFile builds. Text is
 * cut into lines, each line into cells, and a data line becomes an item filed under its group and,
 * if it names one, a sub-group. Values is a plain list of numbers with an entry only for lines
 * that have a def cell, so positions in it can differ from an item's index. Groups keep the order
 * in which they first appear, while inside a group the items come before the sorted sub-groups.
 */
#include <gtest/gtest.h>

#include "devices/Tool.h"
#include "devices/CsvTestJson.h"
#include "support/TempFolder.h"
#include "support/TestEnvironment.h"

using namespace Zandorvik;

namespace
{
// Reads each text as UTF-8, because some cases spell accented letters and the euro sign as raw
// bytes.
juce::StringArray lines (std::initializer_list<const char*> texts)
{
    juce::StringArray result;
    for (auto* text : texts)
        result.add (juce::String::fromUTF8 (text));
    return result;
}

struct GenericResult
{
    juce::Array<juce::var> tree, values;
};

// The arrays start empty for each call, which matters because parseCSVFile adds to what it is
// given.
GenericResult readGeneric (const juce::String& text, const juce::String& tag = "General")
{
    GenericResult result;
    const auto all = Tool::splitCSVLines (text);
    Tool::parseCSVFile (all, all.size(), tag, result.tree, result.values);
    return result;
}

juce::var itemAt (const GenericResult& result, int group, int entry)
{
    return result.tree[group]["value"][entry];
}

const char* const genericHeader = "cName,title,description,uigroup,uisubgroup,valueType,def,ds,min,max\n";
} // namespace

TEST (CsvLines, SplitAtEveryLineEndOutsideQuotes)
{
    struct Case { const char* text; juce::StringArray expected; };
    // An empty text has no lines, yet a text that ends in a line end has an empty last one, and CR
    // LF counts as one end. A quote carries a line break only if it opens a cell and its partner
    // closes that cell. In the last case the quote before b meets the one before d, which ends no
    // cell, so the line breaks at once.
    const Case cases[] = {
        { "", {} },
        { "a", lines ({ "a" }) },
        { "a\n", lines ({ "a", "" }) },
        { "a\r\nb\rc\n\nd", lines ({ "a", "b", "c", "", "d" }) },
        { "\r\n", lines ({ "", "" }) },
        { "x,\"one\ntwo\",y\nz", lines ({ "x,\"one\ntwo\",y", "z" }) },
        { "\"one\r\ntwo\"\r\nz", lines ({ "\"one\r\ntwo\"", "z" }) },
        { "\"say \"\"hi\"\"\nnow\",1\n2", lines ({ "\"say \"\"hi\"\"\nnow\",1", "2" }) },
        { "\"a\nb\nc\"\n\"\"\"x\"\"\ny\"\nz", lines ({ "\"a\nb\nc\"", "\"\"\"x\"\"\ny\"", "z" }) },
        // A quote that never closes affects only the rest of its line.
        { "h\na,\"open\nb,c\r\nd", lines ({ "h", "a,\"open", "b,c", "d" }) },
        { "h\n\"", lines ({ "h", "\"" }) },
        { "a,\"x\nb,\"y\nc", lines ({ "a,\"x", "b,\"y", "c" }) },
        // Nor does a quote inside a cell, or one whose partner does not end a cell.
        { "a\"b\nc\",d", lines ({ "a\"b", "c\",d" }) },
        { "a,\"b\nc,\"d,e\"", lines ({ "a,\"b", "c,\"d,e\"" }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Tool::splitCSVLines (juce::String::fromUTF8 (c.text)), c.expected) << c.text;
}

TEST (CsvLines, OneStrayQuoteLeavesTheLaterRowsIntact)
{
    juce::String text = genericHeader;
    for (int row = 1; row <= 10; ++row)
    {
        // The open quote of row 3 next meets the quote before Off, where no cell ends, so it
        // counts as unclosed and row 4 starts as usual.
        const juce::String title = row == 3 ? "\"Cutoff" : "Title " + juce::String (row);
        text << "c" << row << "," << title << ",,Main,,enumerate," << row << ",\"Off,On\",0,1\n";
    }

    ASSERT_EQ (Tool::splitCSVLines (text).size(), 12);

    // Row 3 itself loses its cells after the quote, so it has no value and no group.
    const auto result = readGeneric (text);
    juce::StringArray titles;
    for (const auto& item : *result.tree[0]["value"].getArray())
        titles.add (item["title"].toString());
    EXPECT_EQ (result.tree[0]["name"].toString(), "Main");
    EXPECT_EQ (titles, lines ({ "Title 1", "Title 2", "Title 4", "Title 5", "Title 6", "Title 7", "Title 8",
                                "Title 9", "Title 10" }));
    ASSERT_EQ (result.values.size(), 9);
    // Row 3 adds nothing to Main or to the values, so from row 4 on both positions are row - 2:
    // row 4 is found at 2.
    for (int row = 4; row <= 10; ++row)
    {
        EXPECT_EQ ((int) result.values[row - 2], row);
        EXPECT_EQ (result.tree[0]["value"][row - 2]["enumeration"].size(), 2) << row;
    }
}

TEST (CsvLines, ReadCsvLoadsTextLikeTheFramework)
{
    TempFolder folder;
    auto write = [&] (const char* name, std::initializer_list<uint8_t> bytes)
    {
        auto file = folder.file (name);
        const std::vector<uint8_t> data (bytes);
        file.replaceWithData (data.data(), data.size());
        return file;
    };

    EXPECT_EQ (Tool::readCSV (write ("bom.csv", { 0xEF, 0xBB, 0xBF, 'a', ',', 'b', '\r', '\n' })), lines ({ "a,b", "" }));
    // FF FE marks little-endian UTF-16, where each character here takes two bytes; the mark itself
    // must not show up in the first line.
    EXPECT_EQ (Tool::readCSV (write ("utf16.csv", { 0xFF, 0xFE, 'a', 0, '\n', 0, 'b', 0 })), lines ({ "a", "b" }));
    EXPECT_EQ (Tool::readCSV (write ("quoted.csv", { 'h', '\n', '"', 'x', '\n', 'y', '"', '\n' })), lines ({ "h", "\"x\ny\"", "" }));
    EXPECT_TRUE (Tool::readCSV (write ("empty.csv", {})).isEmpty());
    // A missing file and a folder in place of a file give no lines, just like the empty file.
    EXPECT_TRUE (Tool::readCSV (folder.file ("missing.csv")).isEmpty());
    EXPECT_TRUE (Tool::readCSV (folder.get()).isEmpty());
}

TEST (CsvRow, SplitsAtCommasOutsideQuotesAndUnquotes)
{
    struct Case { const char* line; juce::StringArray expected; };
    // Quotes count only when they enclose the whole cell: then they go and doubled ones shrink to
    // one, so four quotes give one. In a cell that starts with a letter or a blank, or whose quote
    // does not close, they stay as they are. An empty line has no cells, but a single comma makes
    // two.
    const Case cases[] = {
        { "", {} },
        { "a,b,", lines ({ "a", "b", "" }) },
        { ",", lines ({ "", "" }) },
        { "a\"\"b", lines ({ "a\"\"b" }) },
        { "\"a\"\"b\"", lines ({ "a\"b" }) },
        { "\"\"", lines ({ "" }) },
        { "\"", lines ({ "\"" }) },
        { "\"a,b\",c", lines ({ "a,b", "c" }) },
        { "a\"b,c", lines ({ "a\"b,c" }) },
        { " \"x\",y", lines ({ " \"x\"", "y" }) },
        { "\"\"\"\"", lines ({ "\"" }) },
        { "\"one\ntwo\",\"x\"", lines ({ "one\ntwo", "x" }) },
        { " a , b ", lines ({ " a ", " b " }) },
        { "\xc3\xa9t\xc3\xa9,\"\xe2\x82\xac\"", lines ({ "\xc3\xa9t\xc3\xa9", "\xe2\x82\xac" }) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Tool::parseCSVRow (juce::String::fromUTF8 (c.line)), c.expected) << c.line;
}

TEST (CsvGenericReader, BuildsGroupsItemsAndValuesInOnePass)
{
    // The second data line is written as the database conversion writes a cell holding a comma,
    // quotes and a line feed; the lines after it keep their index.
    const auto result = readGeneric (juce::String (genericHeader)
                                     + "c0,Volume,Main level,Main,,scalar,100,,0,127\n"
                                       "c1,\"Mode, \"\"fast\"\"\nand slow\",Tip,Main,Osc,enumerate,2,\"Off,On\",0,1\n"
                                       "c2,Pitch,,,,numerate,-3,,,\n");

    // An empty uisubgroup cell leaves the item directly in the group, marked None, and min and max
    // stay text. The empty last line still becomes an item, with index 3.
    EXPECT_EQ (CsvTestJson::of (result.tree), CsvTestJson::expected (R"([
        {"name":"Main","type":"Group","tag":"General","value":[
            {"title":"Volume","tooltip":"Main level","type":"csvknob","enumeration":[],"min":"0","max":"127","subGroup":"None","index":0},
            {"name":"Osc","type":"subGroup","value":[
                {"title":"Mode, \"fast\"\nand slow","tooltip":"Tip","type":"csvCombo","enumeration":["Off","On"],"min":"0","max":"1","subGroup":"Osc","index":1}]}]},
        {"name":"None","type":"Group","tag":"General","value":[
            {"title":"Pitch","tooltip":"","type":"csvspinbox","enumeration":[],"min":"","max":"","subGroup":"None","index":2},
            {"subGroup":"None","index":3}]}])"));
    // The empty last line has no def cell, so three values stand against four items.
    EXPECT_EQ (CsvTestJson::of (result.values), "[100, 2, -3]");
}

TEST (CsvGenericReader, ReadsTheFileTheConversionWrote)
{
    TempFolder folder;
    const auto file = folder.write ("table.csv", juce::String (genericHeader)
                                                     + "a,\"x,\"\"y\"\"\nz\",,G,,text,1,,,\n"
                                                       "b,After,,G,,text,2,,,\n");
    const auto all = Tool::readCSV (file);
    juce::Array<juce::var> tree, values;
    Tool::parseCSVFile (all, all.size(), "Preset", tree, values);

    ASSERT_EQ (tree.size(), 2);
    EXPECT_EQ (tree[0]["value"][0]["title"].toString(), "x,\"y\"\nz");
    EXPECT_EQ (tree[0]["value"][1]["title"].toString(), "After");
    // The line feed inside the quoted title does not start a new row, so After has index 1.
    EXPECT_EQ (static_cast<int> (tree[0]["value"][1]["index"]), 1);
    EXPECT_EQ (tree[0]["tag"].toString(), "Preset");
    EXPECT_EQ (CsvTestJson::of (values), "[1, 2]");
}

TEST (CsvGenericReader, MapsValueTypesToControlKinds)
{
    struct Case { const char* valueType; const char* kind; };
    // The match is exact, so Scalar with a capital or scalar with a leading blank gives no type
    // property. An empty cell counts as None, unlike a missing cell, where the property is left
    // out.
    const Case cases[] = {
        { "", "None" }, { "None", "None" }, { "none", "None" }, { "bitmask", "csvswitch" },
        { "numerate", "csvspinbox" }, { "scalar", "csvknob" }, { "float", "csvSlider" }, { "slider", "csvSlider" },
        { "bitmask16", "csvcombo_spinbox" }, { "text", "csv_text" }, { "twochar", "csvtwochar" },
        { "csvtwochar", "csvtwochar" }, { "ascii2", "csvtwochar" }, { "patch", "csv_patch" },
        { "enumerate", "csvCombo" }, { "boolean", "csvcheckbox" }, { "bool", "csvcheckbox" },
        { "recall_memory", "recall_memory" }, { "yf35patches", "yf35patches" },
        { "foo", nullptr }, { "Scalar", nullptr }, { " scalar", nullptr },
    };

    for (const auto& c : cases)
    {
        const auto item = itemAt (readGeneric ("valueType\n\"" + juce::String (c.valueType) + "\""), 0, 0);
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

TEST (CsvGenericReader, ReadsDefaultsAsLeadingWholeNumbers)
{
    struct Case { const char* cell; int value; };
    // Reading skips leading blanks, takes one sign and stops at the first character that is no
    // digit, so 12.5 gives 12 and +-3 gives 0. Numbers beyond the range of int stick at its ends.
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    const Case cases[] = {
        { "12", 12 }, { "  -7", -7 }, { "+5", 5 }, { "12.5", 12 }, { "3abc", 3 }, { "abc", 0 }, { "", 0 },
        { "-", 0 }, { "+-3", 0 }, { "99999999999", 2147483647 }, { "-99999999999", -2147483647 - 1 },
    };

    for (const auto& c : cases)
    {
        const auto result = readGeneric ("def\n\"" + juce::String (c.cell) + "\"");
        // Even an empty def cell adds a value, namely 0; a missing cell adds none.
        ASSERT_EQ (result.values.size(), 1) << c.cell;
        EXPECT_EQ (static_cast<int> (result.values[0]), c.value) << c.cell;
    }
}

// A missing cell leaves its property out instead of giving an empty text: line B stops before max,
// and line C fills only the Title column, which is not a known name. A repeated column is read at
// its last position here, so max is 3, while parseCSVFile_KEM27 takes the first.
TEST (CsvGenericReader, ShortRowsAndOddHeadersLeavePropertiesAbsent)
{
    // "Title" differs in case, " min" by a blank; "max" is repeated and counts at its last position.
    const auto result = readGeneric ("Title,title, min,max,def,max\n"
                                     "A,Alpha,1,2,5,3\n"
                                     "B,Beta\n"
                                     "C");

    EXPECT_EQ (CsvTestJson::of (result.tree), CsvTestJson::expected (R"([
        {"name":"None","type":"Group","tag":"General","value":[
            {"title":"Alpha","max":"3","subGroup":"None","index":0},
            {"title":"Beta","subGroup":"None","index":1},
            {"subGroup":"None","index":2}]}])"));
    // Only the first data line has a "def" cell.
    EXPECT_EQ (CsvTestJson::of (result.values), "[5]");
}

TEST (CsvGenericReader, GroupAndOptionCellsAreUsedAsWritten)
{
    const auto result = readGeneric ("uigroup,ds\n"
                                     "\" \",\"a, b\"\n"
                                     ",\"\"\"x\"\",,y,\"\n"
                                     "g,\n"
                                     "G,Only\n");

    // The blank name is a group of its own, the empty one becomes None, and g and G stay apart.
    // The empty last line joins None, so there are still four groups.
    ASSERT_EQ (result.tree.size(), 4);
    EXPECT_EQ (result.tree[0]["name"].toString(), " ");
    EXPECT_EQ (CsvTestJson::of (itemAt (result, 0, 0)["enumeration"]), R"(["a", " b"])");
    EXPECT_EQ (result.tree[1]["name"].toString(), "None");
    EXPECT_EQ (CsvTestJson::of (itemAt (result, 1, 0)["enumeration"]), R"(["x", "", "y", ""])");
    EXPECT_EQ (result.tree[2]["name"].toString(), "g");
    EXPECT_EQ (CsvTestJson::of (itemAt (result, 2, 0)["enumeration"]), "[]");
    EXPECT_EQ (result.tree[3]["name"].toString(), "G");
}

TEST (CsvGenericReader, AnUnterminatedQuoteAffectsOnlyTheRestOfItsLine)
{
    const auto result = readGeneric ("title,def\nA,1\n\"B,2\nC,3\n");

    // The whole rest of line B, comma included, becomes its title and the quote stays. No def cell
    // is left, so 2 is missing from the values.
    EXPECT_EQ (CsvTestJson::of (result.tree), CsvTestJson::expected (R"([
        {"name":"None","type":"Group","tag":"General","value":[
            {"title":"A","subGroup":"None","index":0},
            {"title":"\"B,2","subGroup":"None","index":1},
            {"title":"C","subGroup":"None","index":2},
            {"subGroup":"None","index":3}]}])"));
    EXPECT_EQ (CsvTestJson::of (result.values), "[1, 3]");
}

TEST (CsvGenericReader, EmptyInputsGiveEmptyResults)
{
    struct Case { juce::StringArray lines; int numLines; };
    // numLines is limited to the lines there are, and zero or a negative number reads nothing.
    const Case cases[] = {
        { {}, 0 },
        { lines ({ genericHeader }), 1 },
        { lines ({ "title", "A" }), 0 },
        { lines ({ "title" }), 5 },  // more lines asked for than there are
        { lines ({ "title", "A" }), -1 },
    };

    for (const auto& c : cases)
    {
        juce::Array<juce::var> tree, values;
        Tool::parseCSVFile (c.lines, c.numLines, "General", tree, values);
        EXPECT_TRUE (tree.isEmpty());
        EXPECT_TRUE (values.isEmpty());
    }
}

// Each call finds its columns from its own header and counts index from 0 again, so C gets index 0
// like A, and index does not identify an item across calls. Nodes are found again by name: C joins
// the Osc made by the first call, and E goes before that sub-group because items come first.
TEST (CsvGenericReader, SecondCallAppendsToTheSameGroupsAndSubGroups)
{
    GenericResult result;
    const auto first = lines ({ "title,uigroup,uisubgroup,def", "A,Main,Osc,1", "B,Extra,,2" });
    const auto second = lines ({ "uigroup,title,uisubgroup,def", "Main,C,Osc,3", "New,D,,4", "Main,E,,5" });
    Tool::parseCSVFile (first, first.size(), "General", result.tree, result.values);
    Tool::parseCSVFile (second, second.size(), "General", result.tree, result.values);

    EXPECT_EQ (CsvTestJson::of (result.tree), CsvTestJson::expected (R"([
        {"name":"Main","type":"Group","tag":"General","value":[
            {"title":"E","subGroup":"None","index":2},
            {"name":"Osc","type":"subGroup","value":[
                {"title":"A","subGroup":"Osc","index":0},
                {"title":"C","subGroup":"Osc","index":0}]}]},
        {"name":"Extra","type":"Group","tag":"General","value":[{"title":"B","subGroup":"None","index":1}]},
        {"name":"New","type":"Group","tag":"General","value":[{"title":"D","subGroup":"None","index":1}]}])"));
    EXPECT_EQ (CsvTestJson::of (result.values), "[1, 2, 3, 4, 5]");
}

// A uisubgroup of None means the same as an empty cell, so row 6 stays an item beside row 2.
// Ranking ignores case, but the names themselves are matched exactly, so Osc and osc remain two
// nodes.
TEST (CsvSubGroups, ItemsComeFirstThenSubGroupsByNameInTableOrder)
{
    const auto result = readGeneric ("title,uigroup,uisubgroup\n"
                                     "1,G,Osc\n"
                                     "2,G,\n"
                                     "3,G,Amp\n"
                                     "4,G,Osc\n"
                                     "5,G,osc\n"
                                     "6,G,None\n"
                                     "7,G, amp\n");

    const auto group = result.tree[0]["value"];
    // Prints an item as its title and a sub-group as [name:titles], so one text shows both order
    // and nesting.
    auto describe = [] (const juce::var& entry)
    {
        if (entry["type"].toString() != "subGroup")
            return entry["title"].toString();
        juce::StringArray members;
        for (auto& member : *entry["value"].getArray())
            members.add (member["title"].toString());
        return "[" + entry["name"].toString() + ":" + members.joinIntoString (",") + "]";
    };

    juce::StringArray order;
    for (auto& entry : *group.getArray())
        order.add (describe (entry));

    // Items keep table order; " amp" and "Amp" rank equal (trimmed, case-blind), as do "Osc" and "osc".
    EXPECT_EQ (order.joinIntoString (" "), "2 6 [Amp:3] [ amp:7] [Osc:1,4] [osc:5]");
}

TEST (CsvSubGroups, InsertIntoSubGroupIgnoresWhatIsNoGroupNode)
{
    // In turn: no object, the wrong type, no name, a value that is no array, and no value. Each
    // must come back unchanged.
    const juce::String texts[] = {
        R"(5)",
        R"({"name":"G","type":"subGroup","value":[{"subGroup":"X"}]})",
        R"({"type":"Group","value":[{"subGroup":"X"}]})",
        R"({"name":"G","type":"Group","value":"none"})",
        R"({"name":"G","type":"Group"})",
    };

    for (const auto& text : texts)
    {
        auto node = juce::JSON::parse (text);
        Tool::insertIntoSubGroup (node);
        EXPECT_EQ (CsvTestJson::of (node), CsvTestJson::expected (text));
    }
}

// Entries that are no objects or have no subGroup property keep their order at the front; the one
// with S moves into a new node behind them.
TEST (CsvSubGroups, NonObjectEntriesStayInTheGroup)
{
    auto node = juce::JSON::parse (R"({"name":"G","type":"Group","value":[7,{"subGroup":"S","n":1},"t",{"n":2}]})");
    Tool::insertIntoSubGroup (node);
    EXPECT_EQ (CsvTestJson::of (node), CsvTestJson::expected (
        R"({"name":"G","type":"Group","value":[7,"t",{"n":2},{"name":"S","type":"subGroup","value":[{"subGroup":"S","n":1}]}]})"));
}

// Only a node of type Group with exactly this name is reused, and its tag Old stays. The subGroup
// node named Other does not match, so a new Other is added at the end, as is main with a small m.
TEST (CsvGroups, InsertIntoGroupMatchesNameExactlyAndCreatesTheRest)
{
    juce::Array<juce::var> tree;
    tree.add (juce::JSON::parse (R"({"name":"Main","type":"Group","tag":"Old","value":[]})"));
    tree.add (juce::JSON::parse (R"({"name":"Other","type":"subGroup","value":[]})"));
    tree.add (42);

    auto file = [&] (const char* group, int n)
    {
        juce::DynamicObject::Ptr item (new juce::DynamicObject());
        item->setProperty ("n", n);
        Tool::insertIntoGroup (tree, group, *item, "General");
    };
    file ("Main", 1);
    file ("main", 2);
    file ("Other", 3);
    file ("Main", 4);

    EXPECT_EQ (CsvTestJson::of (tree), CsvTestJson::expected (R"([
        {"name":"Main","type":"Group","tag":"Old","value":[{"n":1},{"n":4}]},
        {"name":"Other","type":"subGroup","value":[]},
        42,
        {"name":"main","type":"Group","tag":"General","value":[{"n":2}]},
        {"name":"Other","type":"Group","tag":"General","value":[{"n":3}]}])"));
}

TEST (CsvGenericReader, ThousandsOfRowsAndGroupsReadInLinearTime)
{
    juce::MemoryOutputStream text;
    text << genericHeader;
    // Each row has its own group, so looking through the earlier groups for each row would take
    // about 200 million comparisons (20000 * 20000 / 2).
    for (int row = 0; row < 20000; ++row)
        text << "c" << row << ",Title " << row << ",,Group " << row << ",Sub " << row % 7 << ",scalar," << row << ",\"a,b\",0,9\n";

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = readGeneric (text.toString());
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    // The empty last line adds the group None but, without a def cell, no value.
    EXPECT_EQ (result.tree.size(), 20001);
    EXPECT_EQ (result.values.size(), 20000);
    EXPECT_LT (elapsed, 5000.0 * TestEnvironment::wallClockScale());
    std::cout << "20000 rows read in " << elapsed << " ms\n";
}
