#include <gtest/gtest.h>

#include "devices/CsvTestJson.h"
#include "devices/Tool.h"

using namespace Zandorvik;

namespace
{
struct VeskarResult
{
    juce::Array<juce::var> tree, values;
};

VeskarResult readVeskar (const juce::String& text)
{
    VeskarResult result;
    const auto lines = Tool::splitCSVLines (text);
    Tool::parseCSVFile_VESKAR (lines, lines.size(), "General", result.tree, result.values);
    return result;
}

const juce::String header = "GROUP,COMMAND,TITLE,MIN,MAX,ENUMERATION,TYPE,DEFAULT\n";
} // namespace

TEST (CsvVeskarReader, FilesGroupedLinesAndKeepsARecordForEveryLine)
{
    const auto result = readVeskar (header
                                    + "MIDI,0x20,Channel,0,15,\"['Omni', 'One']\",LIST,3\n"
                                      ",0x21,Unshown,0,1,,NUMBER,1\n"
                                      "Keys,0x22,Velocity,1,127,,NUMBER,100\n"
                                      "MIDI,0x48,Clock,0,2,\"[\"\"Int\"\",\"\"Ext\"\"]\",NUMBER,0\n");

    EXPECT_EQ (CsvTestJson::of (result.tree), CsvTestJson::expected (R"([
        {"name":"MIDI","type":"Group","tag":"General","value":[
            {"cmd":"0x20","title":"Channel","type":"common_csvcombo","tag":"General","index":0,"min":"0","max":"15","enumeration":["Omni"," One"]},
            {"cmd":"0x48","title":"Clock","type":"common_csvcombo_ex","tag":"General","index":3,"min":"0","max":"2","enumeration":["Int","Ext"]}]},
        {"name":"Keys","type":"Group","tag":"General","value":[
            {"cmd":"0x22","title":"Velocity","type":"common_csvspinbox","tag":"General","index":2,"min":"1","max":"127","enumeration":[]}]}])"));

    // The last, empty line still has its record.
    EXPECT_EQ (CsvTestJson::of (result.values), CsvTestJson::expected (R"([
        {"type":0,"cmd":"0x20","value":"3"}, {"type":0,"cmd":"0x21","value":"1"}, {"type":0,"cmd":"0x22","value":"100"},
        {"type":0,"cmd":"0x48","value":"0"}, {"type":0,"cmd":"","value":""}])"));
}

TEST (CsvVeskarReader, CommandAndTypeChooseTheControlKind)
{
    struct Case { const char* command; const char* type; const char* kind; };
    const Case cases[] = {
        { "0x48", "NUMBER", "common_csvcombo_ex" }, { "0x2E", "LIST", "common_csvcombo_ex" },
        { "0x43", "", "common_csvcombo_ex" }, { "0x2e", "NUMBER", "common_csvspinbox" },
        { "0x10", "NUMBER", "common_csvspinbox" }, { "0x10", "number", "common_csvcombo" },
        { "0x10", "", "common_csvcombo" }, { "0x48 ", "LIST", "common_csvcombo" },
    };

    for (const auto& c : cases)
    {
        const auto result = readVeskar (header + "G," + c.command + ",T,0,1,,"  + c.type + ",0");
        EXPECT_EQ (result.tree[0]["value"][0]["type"].toString(), c.kind) << c.command << " " << c.type;
    }
}

TEST (CsvVeskarReader, MissingColumnsReadTheFirstCell)
{
    const auto result = readVeskar ("GROUP,COMMAND,TITLE\nMain,0x30,Tempo,extra\nShort\n");

    // MIN, MAX, ENUMERATION, TYPE and DEFAULT all read the GROUP cell.
    EXPECT_EQ (CsvTestJson::of (result.tree[0]["value"][0]), CsvTestJson::expected (
        R"({"cmd":"0x30","title":"Tempo","type":"common_csvcombo","tag":"General","index":0,"min":"Main","max":"Main","enumeration":["Main"]})"));
    EXPECT_EQ (CsvTestJson::of (result.tree[1]["value"][0]), CsvTestJson::expected (
        R"({"cmd":"","title":"","type":"common_csvcombo","tag":"General","index":1,"min":"Short","max":"Short","enumeration":["Short"]})"));
    EXPECT_EQ (result.values[0]["value"].toString(), "Main");
    EXPECT_EQ (result.values.size(), 3);
}

TEST (CsvVeskarReader, SecondCallReplacesTheFirstResult)
{
    VeskarResult result;
    const auto first = Tool::splitCSVLines (header + "A,0x01,One,0,1,,NUMBER,0\nB,0x02,Two,0,1,,NUMBER,0");
    const auto second = Tool::splitCSVLines (header + "C,0x03,Three,0,1,,NUMBER,0");
    Tool::parseCSVFile_VESKAR (first, first.size(), "General", result.tree, result.values);
    Tool::parseCSVFile_VESKAR (second, second.size(), "General", result.tree, result.values);

    ASSERT_EQ (result.tree.size(), 1);
    EXPECT_EQ (result.tree[0]["name"].toString(), "C");
    EXPECT_EQ (static_cast<int> (result.tree[0]["value"][0]["index"]), 0);
    EXPECT_EQ (result.values.size(), 1);

    Tool::parseCSVFile_VESKAR (second, 0, "General", result.tree, result.values);
    EXPECT_TRUE (result.tree.isEmpty());
    EXPECT_TRUE (result.values.isEmpty());
}
