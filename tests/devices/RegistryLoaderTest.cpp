/*
 * Checks how the JSON text of a model folder becomes devices, their functions and settings, and
 * the matching value tree nodes. Most tests pass a short text through loadText or firstFunction
 * and compare the resulting fields, including what happens to members of the wrong kind. Others
 * cover the port name and serial lists built from loaded devices, the scan of a whole registry
 * folder, and the loose value conversions in JsonValueConversion.
 */
#include <gtest/gtest.h>

#include "devices/Constants.h"
#include "devices/JsonValueConversion.h"
#include "devices/RegistryLoader.h"
#include "support/TempFolder.h"

namespace
{
// Starts from empty contents on each call, so nothing carries over between texts. The folder is
// passed as text and shows up again in folderPath and in front of picture names.
RegistryContents loadText (const juce::String& json, const juce::String& folder = "/App/Devices/M1")
{
    RegistryContents contents;
    RegistryLoader::loadRegistryText (json, folder, contents);
    return contents;
}

// Wraps one function in a minimal file with one device and returns the function by value, since
// the contents end with this call. If the loader drops the function, an empty one is returned, so
// a caller sees empty fields instead of reading outside the array.
Zandorvik::Function firstFunction (const juce::String& functionJson)
{
    auto contents = loadText (R"({"devices":[{"devicename":"D"}],"functions":[)" + functionJson + "]}");
    return contents.devices.isEmpty() || contents.devices[0].functions.isEmpty() ? Zandorvik::Function()
                                                                                 : contents.devices[0].functions[0];
}
} // namespace

TEST (RegistryLoader, EveryDeviceOfAFileGetsEveryFunctionAndItsOwnNodes)
{
    // "functions" comes before "devices" in this text, so the loader must not depend on the order
    // of the two members. The last function has no name and is dropped, which leaves three of the
    // four.
    auto contents = loadText (R"({
        "functions": [ {"name":"General","type":0,"settings":[{"type":"channel","default":1,"indexin":5}]},
                       {"name":"Sequencer","type":3}, {"name":"Update"}, {"type":4} ],
        "devices": [ {"devicename":"Alpha"}, {"devicename":"Beta Two"} ] })");

    ASSERT_EQ (contents.devices.size(), 2);
    for (auto& device : contents.devices)
    {
        ASSERT_EQ (device.functions.size(), 3);
        EXPECT_EQ (device.functions[0].name, "General");
        EXPECT_EQ (device.functions[1].name, "Sequencer");
        EXPECT_EQ (device.functions[2].name, "Update");
    }
    ASSERT_EQ (contents.deviceNodes.size(), 2);
    EXPECT_EQ (contents.deviceNodes[1].getType().toString(), "ID_Beta_Two");
    EXPECT_EQ (contents.deviceNodes[0].getNumChildren(), 3);

    // Each device node has its own copy of the setting nodes.
    auto first = contents.deviceNodes[0].getChild (0).getChild (0);
    // Copies of a juce::ValueTree refer to the same node. If the loader had put one setting node
    // under both devices, the 9 written through the first would show up in the second, which has
    // to keep the 1 from "default".
    auto second = contents.deviceNodes[1].getChild (0).getChild (0);
    first.setProperty ("value", 9, nullptr);
    EXPECT_EQ (static_cast<int> (second["value"]), 1);
}

TEST (RegistryLoader, DeviceMembersKeepTheirDefaultWhenOfTheWrongKind)
{
    // Only whole JSON numbers are taken: the text "3", 3.0 and 1e0 leave the default of 0.
    // 4294967296 does not fit 32 bits and gives 0 as well, while a negative number is kept. Cases
    // without a "type" member expect its default.
    struct Case { const char* json; int protocol; int type; };
    const Case cases[] = {
        { R"("protocol":3,"type":2)", 3, 2 },
        { R"("protocol":"3","type":"2")", 0, 0 },
        { R"("protocol":3.0,"type":1e0)", 0, 0 },
        { R"("protocol":4294967296)", 0, 0 },
        { R"("protocol":-1)", -1, 0 },
    };
    for (auto& c : cases)
    {
        auto contents = loadText (juce::String (R"({"devices":[{"devicename":"D",)") + c.json + R"(}],"functions":[]})");
        ASSERT_EQ (contents.devices.size(), 1) << c.json;
        EXPECT_EQ (contents.devices[0].protocol, c.protocol) << c.json;
        EXPECT_EQ (contents.devices[0].type, c.type) << c.json;
    }
}

TEST (RegistryLoader, HexListsAliasesAndPicturePath)
{
    // Numbers in the hex lists are read by their digits, so the plain 16 becomes 0x16, which is
    // 22. Lists and single members differ in strictness: the number 5 in "aliasname" becomes the
    // text "5", while the number given for "cloudmodel" is ignored.
    auto contents = loadText (R"({"devices":[{"devicename":"D","listpid":["0x01A0",16],"modelid":["00","01","3E"],
        "deviceid":"7f","aliasname":["D Update",5],"introimg":"intro.png","cloudmodel":42}]})");
    ASSERT_EQ (contents.devices.size(), 1);
    auto& d = contents.devices.getReference (0);
    EXPECT_EQ (d.listpid, (juce::Array<int> { 0x01A0, 0x16 }));
    EXPECT_EQ (d.modelid, (juce::Array<int> { 0x00, 0x01, 0x3E }));
    EXPECT_EQ (d.deviceid, 0x7F);
    EXPECT_EQ (d.aliasname, (juce::StringArray { "D Update", "5" }));
    // The picture name is joined to the folder by the loader, so users of introimg need no further
    // path handling.
    EXPECT_EQ (d.introimg, "/App/Devices/M1/intro.png");
    EXPECT_EQ (d.folderPath, "/App/Devices/M1");
    EXPECT_TRUE (d.cloudmodel.isEmpty()); // a number is not text
    EXPECT_TRUE (d.functions.isEmpty());
}

TEST (RegistryLoader, NonObjectDeviceStillYieldsAnEmptyDevice)
{
    // An entry that is not an object still takes its place in the list. It gets the folder path
    // but no name, so its node type is the bare "ID_" prefix.
    auto contents = loadText (R"({"devices":[7,[1]],"functions":[{"name":"General"}]})");
    ASSERT_EQ (contents.devices.size(), 2);
    EXPECT_TRUE (contents.devices[0].devicename.isEmpty());
    EXPECT_EQ (contents.devices[0].folderPath, "/App/Devices/M1");
    EXPECT_EQ (contents.deviceNodes[0].getType().toString(), "ID_");
}

TEST (RegistryLoader, FilesWithoutDevicesOrValidJsonAddNothing)
{
    // The last text shows that "devices" has to be an array: a single object is not taken as a
    // list of one. The first is valid but has no device to carry its functions.
    for (auto text : { R"({"functions":[{"name":"General"}]})", "{", "[]", "", R"({"devices":{"devicename":"D"}})" })
        EXPECT_TRUE (loadText (text).devices.isEmpty()) << text;
}

TEST (RegistryLoader, SettingNamingRules)
{
    struct Case { const char* function; const char* setting; const char* expectedName; };
    // An expectedName of nullptr means the setting is dropped. In General a name replaces the
    // type, "custom" needs a name, and a name without a type is not enough. Sequencer uses the
    // type even when a name is given, except for "custom", where the name counts. Update takes no
    // settings.
    const Case cases[] = {
        { "General", R"({"type":"channel"})", "channel" },
        { "General", R"({"type":"channel","name":"channelin"})", "channelin" },
        { "General", R"({"type":"custom"})", nullptr },
        { "General", R"({"name":"orphan"})", nullptr },
        { "General", R"({"type":"custom","name":"c1"})", "c1" },
        { "PatchSettings", R"({"type":"custom","name":"c2"})", "c2" },
        { "Sequencer", R"({"type":"channel","name":"channelin"})", "channel" },
        { "Sequencer", R"({"type":"custom","name":"c3"})", "c3" },
        { "Sequencer", R"({"type":"custom"})", nullptr },
        { "Update", R"({"type":"channel"})", nullptr },
    };
    for (auto& c : cases)
    {
        auto f = firstFunction (juce::String (R"({"name":")") + c.function + R"(","settings":[)" + c.setting + "]}");
        if (c.expectedName == nullptr)
        {
            EXPECT_TRUE (f.settings.isEmpty()) << c.function << " " << c.setting;
            continue;
        }
        ASSERT_EQ (f.settings.size(), 1) << c.function << " " << c.setting;
        EXPECT_EQ (f.settings[0].name, c.expectedName) << c.function << " " << c.setting;
    }
}

TEST (RegistryLoader, SettingFieldsAndRanges)
{
    // "from" and "to" stand in for "min" and "max", but "min" wins when both are present, so the
    // second setting starts at 0. Its upper end falls back to 127. Of a comma list the typed field
    // takes the first number, so "5,6" gives index 5. The text at the end of the list is not an
    // object and is skipped.
    auto f = firstFunction (R"({"name":"General","settings":[
        {"type":"a","from":1,"to":16},
        {"type":"b","min":0,"from":1},
        {"type":"c","title":"T","index":"5,6","subtype":2,"default":"9,9","pkt":32,"spkt":1,"offset":-3,"control":"slider","extra":true},
        "not an object"]})");
    ASSERT_EQ (f.settings.size(), 3);
    EXPECT_EQ (f.settings[0].min, 1);
    EXPECT_EQ (f.settings[0].max, 16);
    EXPECT_EQ (f.settings[1].min, 0);
    EXPECT_EQ (f.settings[1].max, 127);
    auto& c = f.settings.getReference (2);
    EXPECT_EQ (c.title, "T");
    EXPECT_EQ (c.index, 5);
    EXPECT_EQ (c.subtype, 2);
    EXPECT_EQ (c.defaultValue, 9);
    EXPECT_EQ (c.pkt, 32);
    EXPECT_EQ (c.spkt, 1);
    EXPECT_EQ (c.offset, -3);
    EXPECT_EQ (c.control, "slider");
    // Members without a field of their own stay reachable through properties.
    EXPECT_TRUE (c.properties.contains ("extra"));
}

TEST (RegistryLoader, FunctionFieldsDependOnTheName)
{
    // The flags accept several spellings of true: the text "yes", the number 1 and an upper-case
    // "TRUE".
    auto general = firstFunction (R"({"name":"General","type":5,"showbutton":"yes","keepalive":1,
        "factory_pattern":"TRUE","factory_pattern_filename":"bank_syx","configpath":"t.csv","restorereboot":true})");
    EXPECT_EQ (general.type, 5);
    EXPECT_TRUE (general.showbutton);
    EXPECT_TRUE (general.keepalive);
    EXPECT_TRUE (general.factory_pattern);
    EXPECT_EQ (general.factory_pattern_filename, "bank_syx");
    EXPECT_EQ (general.configpath, "t.csv");
    // Besides the unknown "restorereboot", properties also holds members that have fields of their
    // own, such as "name" and "type".
    EXPECT_TRUE (general.properties.contains ("restorereboot"));
    EXPECT_TRUE (general.properties.contains ("name"));
    EXPECT_TRUE (general.properties.contains ("type"));

    // For this name the typed field stays 0 although the file gives 3. Code that needs the value
    // has to read it from properties.
    auto calibration = firstFunction (R"({"name":"Calibration","type":3})");
    EXPECT_EQ (calibration.type, 0);
    EXPECT_EQ (static_cast<int> (calibration.properties["type"]), 3);

    // Preset sits in between: its type is read, but showbutton and configpath keep their defaults.
    auto preset = firstFunction (R"({"name":"Preset","type":3,"showbutton":true,"configpath":"x"})");
    EXPECT_EQ (preset.type, 3);
    EXPECT_FALSE (preset.showbutton);
    EXPECT_TRUE (preset.configpath.isEmpty());

    // Function names are matched by case, so "general" gets neither the fields nor the settings of
    // "General".
    auto wrongCase = firstFunction (R"({"name":"general","type":3,"showbutton":true,"settings":[{"type":"a"}]})");
    EXPECT_EQ (wrongCase.type, 0);
    EXPECT_TRUE (wrongCase.settings.isEmpty());
}

TEST (RegistryLoader, KnownPortNamesAndSerialEntries)
{
    juce::Array<Zandorvik::Device> devices;
    // Two devices share the name "A" and the alias "A Update", to show how repeats are handled.
    Zandorvik::Device a, b, c;
    a.devicename = "A"; a.aliasname = { "A Update", "B" };
    b.devicename = "A"; b.aliasname = { "A Update" }; b.type = 2; b.listpid = { 0x100, 0x101 };
    c.devicename = "C"; c.type = 0; c.listpid = { 0x102 };
    devices.add (a, b, c);

    // Device names are added even when already listed, which is why "A" appears twice. An alias is
    // added only if it is not there yet, so the second "A Update" is left out. A device's aliases
    // follow its name.
    EXPECT_EQ (RegistryLoader::buildKnownPortNames (devices), (juce::StringArray { "A", "A Update", "B", "A", "C" }));

    // The device of type 2 gives one entry for each of its product ids. The one of type 0 gives
    // none, although it has an id in its list.
    auto entries = RegistryLoader::buildSerialEntries (devices);
    ASSERT_EQ (entries.size(), 2);
    EXPECT_EQ (entries[0].name, "A");
    EXPECT_EQ (entries[0].productId, 0x100);
    EXPECT_EQ (entries[1].productId, 0x101);
    EXPECT_TRUE (entries[1].path.isEmpty());
}

TEST (RegistryLoader, FolderSkipsBrokenModelsSilently)
{
    // Only "good" may produce a device; the other entries must neither stop the scan nor make it
    // fail. The two deeply nested texts would exhaust the stack of a parser that recurses without
    // a limit. "deepobjects" begins with a complete device, which must still not be taken, because
    // the text as a whole cannot be parsed. "folderinstead" has a directory where the file should
    // be.
    TempFolder temp;
    temp.write ("Devices/good/config.json", R"({"devices":[{"devicename":"Good"}],"functions":[{"name":"General"}]})");
    temp.write ("Devices/broken/config.json", R"({"devices":[{"devicename":)");
    temp.write ("Devices/empty/config.json", "");
    temp.write ("Devices/deep/config.json", juce::String::repeatedString ("[", 100000));
    temp.write ("Devices/deepobjects/config.json",
                R"({"devices":[{"devicename":"Deep"}],"x":)" + juce::String::repeatedString (R"({"a":)", 100000));
    temp.file ("Devices/nofile").createDirectory();
    temp.file ("Devices/folderinstead/config.json").createDirectory();
    temp.write ("Devices/loose.json", "{}");

    RegistryContents contents;
    ASSERT_TRUE (RegistryLoader::loadRegistryFolder (temp.file ("Devices"), contents));
    ASSERT_EQ (contents.devices.size(), 1);
    EXPECT_EQ (contents.devices[0].devicename, "Good");
    EXPECT_EQ (contents.devices[0].folderPath, temp.file ("Devices/good").getFullPathName());

    RegistryContents none;
    // The scan reports failure only for the registry folder itself, here a missing path and then a
    // path that is a file.
    EXPECT_FALSE (RegistryLoader::loadRegistryFolder (temp.file ("Missing"), none));
    EXPECT_FALSE (RegistryLoader::loadRegistryFolder (temp.file ("Devices/loose.json"), none));
}

TEST (JsonValueConversion, Table)
{
    // toInteger cuts fractions toward zero and reads the leading number of a text, so "0x01A0"
    // gives 0. toBoolean takes a non-zero number or the words true and yes in either case.
    // toHexadecimal collects the hex digits from the value's text and ignores the rest: 2.9 gives
    // 0x29, and true gives 0xE because only its "e" is a hex digit. When there are more than eight
    // digits the last eight remain, so "ab123456789" gives 0x23456789.
    struct Case { juce::var value; int integer; bool boolean; int hex; };
    auto arrayValue = juce::var (juce::Array<juce::var> { 1, 2 });
    const Case cases[] = {
        { 16, 16, true, 0x16 },
        { 2.9, 2, true, 0x29 },
        { -2.9, -2, true, 0x29 },
        { true, 1, true, 0xE },
        { false, 0, false, 0xFAE },
        { "  -12abc", -12, true, 0x12abc },
        { "0x01A0", 0, false, 0x01A0 },
        { "yes", 0, true, 0xE },
        { "TRUE", 0, true, 0xE },
        { "no", 0, false, 0 },
        { "ab123456789", 0, false, 0x23456789 },
        { arrayValue, 0, false, 0x12 },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (JsonValueConversion::toInteger (c.value), c.integer) << "integer of " << c.value.toString();
        EXPECT_EQ (JsonValueConversion::toBoolean (c.value), c.boolean) << c.value.toString();
        EXPECT_EQ (JsonValueConversion::toHexadecimal (c.value), c.hex) << "hex of " << c.value.toString();
    }
}
