/*
 * Loads the real device registry once and checks it against tables written out here and against
 * rules that the program's code relies on. The fixture holds the loaded contents for its tests,
 * which only read them. Some tests compare identities and functions with shippedModels; others
 * look for missing files, names used twice or byte positions claimed twice. The last one runs the
 * settings tables through the parser that belongs to them and inspects the resulting tree and
 * value records.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "devices/RegistryLoader.h"
#include "devices/ToolCsv.h"
#include "devices/ToolCsvKem27.h"
#include "devices/ToolCsvVeskar.h"
#include "devices/ToolIdentifiers.h"

// Consistency of the registry that the application ships (the build copies it beside the binaries).
namespace
{
// The expected identity of one device, found by its devicename. m0 to m2 are compared with modelid
// in that order, and generalType and sequencerType with the type of the function of that name.
struct ShippedModel
{
    const char* folder;
    const char* devicename;
    int m0, m1, m2;
    int protocol;
    int type;
    int generalType;
    // Names joined with commas in the order of the file, so a reordered or additional function
    // fails the comparison too.
    const char* functions;
    int sequencerType; // -1: no sequencer
};

// A new device needs a row here and a higher device count in the first test. Folder and model id
// may repeat: "qvlo" and "nv6000micro" describe two devices each, and HALDEN and MINDLO_RLD have
// the same three id bytes.
const ShippedModel shippedModels[] = {
    { "kem27", "Kem 27", 0x00, 0x01, 0x3E, 3, 0, 5, "General,PatchSettings,Atrophy,Librarian,Update", -1 },
    { "qvlo", "QV-Lo", 0x00, 0x01, 0x3A, 3, 0, 1, "General,Librarian,Update", -1 },
    { "qvlo", "QV-Lo D", 0x00, 0x01, 0x3A, 3, 0, 1, "General,Librarian,Update", -1 },
    { "qvlo27", "QV-Lo 27", 0x00, 0x01, 0x21, 3, 0, 1, "General,PatchSettings,Preset,Librarian,Update", -1 },
    { "qvlo27d", "QV-Lo 27 Desktop", 0x00, 0x01, 0x21, 3, 0, 1, "General,PatchSettings,Librarian,Update", -1 },
    { "kem350", "KEM 350", 0x00, 0x01, 0x40, 5, 0, 1, "General,Update", -1 },
    { "yf35", "YF-35", 0x00, 0x01, 0x41, 5, 0, 1, "General,Librarian_YF35,Update", -1 },
    { "vxdrum", "VX DRUM", 0x00, 0x01, 0x28, 3, 0, 0, "General,Sequencer,Sample,Update", 7 },
    { "qdr", "QDR", 0x00, 0x01, 0x53, 3, 0, 0, "General,Sequencer,Sample,Update", 10 },
    { "xt318", "XT-318", 0x00, 0x01, 0x68, 3, 0, 0, "General,Sequencer,Sample,Update", 12 },
    { "orna", "ORNA", 0x00, 0x01, 0x39, 3, 0, 0, "General,Calibration,Wavetable,WavePreset,Update", -1 },
    { "veskar", "VESKAR", 0x00, 0x01, 0x42, 3, 0, 4, "General,Update", -1 },
    { "halden", "HALDEN", 0x00, 0x01, 0x4C, 2, 0, 0, "General", -1 },
    { "mindlo", "MINDLO_RLD", 0x00, 0x01, 0x4C, 2, 0, 0, "General", -1 },
    { "skorp", "SKORP", 0x00, 0x01, 0x35, 3, 0, 0, "General,Sequencer,Update", 3 },
    { "pelk", "Pelk", 0x00, 0x01, 0x30, 3, 0, 0, "General,Sequencer,Update", 1 },
    { "lumor", "Lumo R", 0x00, 0x7F, 0x00, 0, 0, 2, "General,Calibration,Update", -1 },
    { "5qt", "5-QT", 0x00, 0x01, 0x43, 4, 0, 0, "General,Sequencer,PolyChain,Calibration,Update", 0 },
    { "glimmo4", "GLIMMO 4", 0x00, 0x01, 0x44, 3, 0, 0, "General,Sequencer,Update", 11 },
    { "xt41", "XT-41", 0x00, 0x01, 0x45, 3, 0, 3, "General,Sequencer,Update", 6 },
    { "nv6000", "NV-6000", 0x00, 0x01, 0x46, 3, 2, 0, "General,PolyChain,Calibration,Update", -1 },
    { "nv6000micro", "NV-6000 MICRO", 0x00, 0x01, 0x38, 2, 0, 0, "General,Update", -1 },
    { "nv6000micro", "NV-6000M MICRO", 0x00, 0x01, 0x62, 2, 1, 0, "General,Update", -1 },
    { "sl3mini", "SL-3 MINI", 0x00, 0x01, 0x66, 2, 0, 0, "General,Update", -1 },
    { "qv3micro", "QV-3 MICRO", 0x00, 0x01, 0x31, 3, 0, 0, "General,Update", -1 },
    { "dump33", "Dump Synth 33", 0x00, 0x01, 0x33, 2, 0, 0, "General,Sequencer", 2 },
    { "ps1c", "Preset Synth 1C", 0x00, 0x01, 0x1C, 3, 0, 0, "General,Sequencer", 9 },
    { "ps26", "Preset Synth 26", 0x00, 0x01, 0x26, 3, 0, 0, "General,Sequencer", 5 },
    { "ps36", "Preset Synth 36", 0x00, 0x01, 0x36, 3, 0, 0, "General,Sequencer", 4 },
    { "ps3c", "Preset Synth 3C", 0x00, 0x01, 0x3C, 3, 0, 0, "General", -1 },
    { "ps51", "Preset Synth 51", 0x00, 0x01, 0x51, 3, 0, 0, "General", -1 },
    { "ps52", "Preset Synth 52", 0x00, 0x01, 0x52, 3, 0, 0, "General,Sequencer", 8 },
};

// The contents are static and shared by the tests of this suite, so a test that changed them would
// affect those that run after it.
class ShippedRegistry : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. The result is stored and asserted in the first
    // test, since a loop over an empty device list would otherwise pass without checking anything.
    static void SetUpTestSuite()
    {
        contents = std::make_unique<RegistryContents>();
        folderFound = RegistryLoader::loadRegistryFolder (devicesFolder(), *contents);
    }

    // The value trees go before the framework shuts down.
    static void TearDownTestSuite() { contents.reset(); }

    // The path comes from a macro set by the build, so the tests read the copied registry and not
    // the source folder. After a change to the registry the copy has to be renewed first.
    static juce::File devicesFolder() { return juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices"); }

    static const juce::Array<Zandorvik::Device>& devices() { return contents->devices; }

    // Compares the whole name, because "QV-Lo" is also the start of "QV-Lo D". The pointer refers
    // into the shared contents and is valid until they are released at the end of the suite.
    static const Zandorvik::Device* findDevice (const juce::String& name)
    {
        for (auto& d : devices())
            if (d.devicename == name)
                return &d;
        return nullptr;
    }

    static juce::String describe (const Zandorvik::Device& d, const Zandorvik::Function& f)
    {
        return d.devicename + " / " + f.name;
    }

    static inline std::unique_ptr<RegistryContents> contents;
    static inline bool folderFound = false;
};

juce::StringArray functionNames (const Zandorvik::Device& device)
{
    juce::StringArray names;
    for (auto& f : device.functions)
        names.add (f.name);
    return names;
}

/** Every byte position a setting claims: its "index…" members, lists included. */
juce::Array<int> claimedPositions (const Zandorvik::Setting& setting)
{
    juce::Array<int> positions;
    for (auto& member : setting.properties)
    {
        // Matches "index" anywhere in the member name, so "indexin" and "defaultindex" count as
        // well.
        if (! member.name.toString().contains ("index"))
            continue;
        // A plain number becomes a text with one token, so it takes the same path as a list: 5
        // gives one position, and "5,6" gives 5 and 6.
        for (auto& token : juce::StringArray::fromTokens (member.value.toString(), ",", ""))
            positions.add (token.getIntValue());
    }
    // A two-byte wavetable value also takes the entry after its index.
    if (setting.type == "wave_custom" && setting.properties.contains ("bytes"))
        positions.add (setting.index + 1);
    return positions;
}
// The parser that a table's column layout needs. It is chosen per file, not per model: the
// "qvlo27" folder has tables for both generic and kem27.
enum class Reader { generic, kem27, veskar };

struct ShippedTable
{
    const char* path; // relative to the registry folder
    Reader reader;
    // Data rows only; the header line is not counted.
    int rows;
    // One group name that must come out of the table, as a sign that the columns were read in the
    // right places.
    const char* requiredGroup;
};

const ShippedTable shippedTables[] = {
    { "kem27/krandavex_global_settings.csv", Reader::kem27, 23, "Program" },
    { "kem27/krandavex_patch_settings.csv", Reader::kem27, 55, "Mod Matrix" },
    { "qvlo/krandavex_global_settings.csv", Reader::generic, 20, "MIDI" },
    { "qvlo27/krandavex_global_settings.csv", Reader::generic, 25, "Preset" },
    { "qvlo27/krandavex_patch_settings.csv", Reader::kem27, 37, "Patch" },
    { "qvlo27/krandavex_patch_parameters.csv", Reader::generic, 6, "Preset" },
    { "qvlo27d/krandavex_global_settings.csv", Reader::generic, 27, "Keyboard" },
    { "qvlo27d/krandavex_patch_settings.csv", Reader::kem27, 37, "Patch" },
    { "kem350/kem350_global_settings.csv", Reader::generic, 32, "Preset" },
    { "yf35/yf35_global_settings.csv", Reader::generic, 42, "Recall" },
    { "veskar/veskar_global_settings.csv", Reader::veskar, 23, "Keyboard" },
};

// What a parser produced: the groups for display in tree, the flat records in values, and the
// number of lines read, header included.
struct ParsedTable
{
    int lines = 0;
    juce::Array<juce::var> tree, values;
};

// Reads the file and passes its lines to the chosen parser. The three parsers take the same
// arguments, so callers can treat their results alike.
ParsedTable parse (const juce::File& file, Reader reader, const juce::String& tag)
{
    ParsedTable t;
    auto lines = Zandorvik::Tool::readCSV (file);
    t.lines = lines.size();
    if (reader == Reader::kem27)
        Zandorvik::Tool::parseCSVFile_KEM27 (lines, lines.size(), tag, t.tree, t.values);
    else if (reader == Reader::veskar)
        Zandorvik::Tool::parseCSVFile_VESKAR (lines, lines.size(), tag, t.tree, t.values);
    else
        Zandorvik::Tool::parseCSVFile (lines, lines.size(), tag, t.tree, t.values);
    return t;
}

/** Titles of the definition items that no control kind takes, searched through the sub-groups. */
void collectUntypedItems (const juce::var& entries, juce::StringArray& untyped)
{
    // getArray gives a null pointer when the var is not an array, so a group without a list of
    // entries simply ends the recursion.
    if (auto* list = entries.getArray())
        for (auto& entry : *list)
        {
            auto type = entry["type"].toString();
            if (type == "Group" || type == "subGroup")
                collectUntypedItems (entry["value"], untyped);
            else if (type.isEmpty() || type == "None")
                untyped.add (entry["title"].toString());
        }
}
} // namespace

TEST_F (ShippedRegistry, EveryModelFolderAndDeviceLoads)
{
    ASSERT_TRUE (folderFound) << devicesFolder().getFullPathName();
    EXPECT_EQ (devices().size(), 32);

    std::set<juce::String> folders;
    for (auto& d : devices())
        folders.insert (juce::File (d.folderPath).getFileName());
    // Two fewer than the devices, because two of the folders describe two devices each.
    EXPECT_EQ (folders.size(), 30u);

    std::set<juce::String> names;
    for (auto& d : devices())
    {
        // insert reports false in second when the name is already in the set. Names have to be
        // unique because findDevice stops at the first match.
        EXPECT_TRUE (names.insert (d.devicename).second) << "devicename twice: " << d.devicename;
        EXPECT_FALSE (d.functions.isEmpty()) << d.devicename;
    }
}

TEST_F (ShippedRegistry, ModelsHaveTheChosenIdentityAndFunctions)
{
    for (auto& m : shippedModels)
    {
        auto* d = findDevice (m.devicename);
        // The assertion leaves the test when the device is missing, so the pointer is not used
        // while null.
        ASSERT_NE (d, nullptr) << m.devicename;
        SCOPED_TRACE (m.devicename);
        EXPECT_EQ (juce::File (d->folderPath).getFileName(), m.folder);
        EXPECT_EQ (d->modelid, (juce::Array<int> { m.m0, m.m1, m.m2 }));
        EXPECT_EQ (d->protocol, m.protocol);
        EXPECT_EQ (d->type, m.type);
        EXPECT_EQ (functionNames (*d).joinIntoString (","), m.functions);

        // Stays at -1 when the loop finds no Sequencer function, which matches the mark used in
        // the table.
        int sequencerType = -1;
        for (auto& f : d->functions)
        {
            if (f.name == "General")
            {
                EXPECT_EQ (f.type, m.generalType);
            }
            if (f.name == "Sequencer")
                sequencerType = f.type;
        }
        EXPECT_EQ (sequencerType, m.sequencerType);
    }
}

TEST_F (ShippedRegistry, EveryNamedFileIsInItsModelFolder)
{
    for (auto& d : devices())
    {
        // This path was already joined to the folder by the loader, while the function members
        // below are still relative to the model folder.
        EXPECT_TRUE (juce::File (d.introimg).existsAsFile()) << d.introimg;

        for (auto& f : d.functions)
            for (auto key : { "configpath", "patchsettingspath", "cvimage" })
                if (f.properties.contains (key))
                {
                    // Taken from properties and not from a typed field, because fields such as
                    // configpath are filled only for certain function names.
                    auto file = juce::File (d.folderPath).getChildFile (f.properties[key].toString());
                    EXPECT_TRUE (file.existsAsFile()) << describe (d, f) << ": " << file.getFullPathName();
                }
    }
}

TEST_F (ShippedRegistry, UpdateModelsAreReachableInUpdateModeAndInTheCloud)
{
    std::map<juce::String, juce::String> cloudModels;
    for (auto& d : devices())
    {
        // Only device and alias names are known port names, also in update mode.
        EXPECT_TRUE (d.aliasindfu.isEmpty() || d.aliasname.contains (d.aliasindfu)) << d.devicename;
        // Reads as an implication: a device with an Update function must have both cloud names,
        // while one without it may leave them empty.
        EXPECT_TRUE (! functionNames (d).contains ("Update") || (d.cloudfamily.isNotEmpty() && d.cloudmodel.isNotEmpty()))
            << d.devicename;

        if (d.cloudmodel.isEmpty())
            continue;
        // The cloud model names a folder of converted tables and prefixes the user-setting keys.
        EXPECT_TRUE (d.cloudmodel.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789")) << d.cloudmodel;
        // emplace does not overwrite, so for a repeated cloud model the message can still name the
        // device that used it first.
        auto [existing, added] = cloudModels.emplace (d.cloudmodel, d.devicename);
        EXPECT_TRUE (added) << d.cloudmodel << " used by " << existing->second << " and " << d.devicename;
    }
}

TEST_F (ShippedRegistry, NameKeyedBehaviourReachesOnlyItsModels)
{
    // Substrings that switch behaviour on: the KEM 27 conversion, the re-read after a factory
    // reset, and the serial block size of the NV-6000 family.
    struct Rule { const char* substring; std::set<juce::String> models; };
    // The rules work in both directions. A listed model must have the text in its device name, its
    // aliases and its update-mode alias, and no other model may have it in any of these, whatever
    // the case. A new device called, say, "X MINI" would fail the second rule until it is listed
    // there.
    const Rule rules[] = {
        { "Kem 27", { "Kem 27" } },
        { "MINI", { "SL-3 MINI" } },
        { "NV-6000", { "NV-6000", "NV-6000 MICRO", "NV-6000M MICRO" } },
    };
    for (auto& d : devices())
    {
        auto names = d.aliasname;
        names.add (d.devicename);
        // Added even when empty. An empty name cannot contain the text, so a listed model needs an
        // update-mode alias to pass.
        names.add (d.aliasindfu);
        for (auto& rule : rules)
            for (auto& name : names)
                EXPECT_EQ (name.containsIgnoreCase (rule.substring), rule.models.count (d.devicename) == 1)
                    << d.devicename << ": " << name << " / " << rule.substring;
    }
}

TEST_F (ShippedRegistry, SettingsAreConsistentWithinTheirFunction)
{
    for (auto& d : devices())
        for (auto& f : d.functions)
        {
            // Both sets begin empty for each function, so two functions of a device may use the
            // same setting name or byte position.
            std::set<juce::String> identifiers;
            std::set<int> positions;
            for (auto& s : f.settings)
            {
                // Compares the converted names, since settings called "a b" and "a-b" would both
                // become "ID_a_b" in the tree.
                auto id = Zandorvik::Tool::makeValidIdentifier (s.name).toString();
                EXPECT_TRUE (identifiers.insert (id).second) << describe (d, f) << ": " << id;

                // The controller's "All" position is 10, so the row's list must end there too.
                if (s.type == "minipreset" || s.type == "pelk_preset")
                {
                    // The value must be a JSON integer: the text "10" fails, and so does a missing
                    // member.
                    auto count = s.properties["pattern_count"];
                    EXPECT_TRUE (count.isInt() && static_cast<int> (count) == 10) << describe (d, f);
                }

                // A wave_custom setting with "bytes" and index 5 claims 5 and 6, so another
                // setting at 6 is reported here.
                for (auto p : claimedPositions (s))
                    EXPECT_TRUE (positions.insert (p).second) << describe (d, f) << ": byte " << p << " twice";
            }
        }
}

TEST_F (ShippedRegistry, EveryShippedTableParsesWithItsReader)
{
    for (auto& table : shippedTables)
    {
        // Adds the table's path to failure messages from the rest of this pass, so the checks
        // below need not repeat it.
        SCOPED_TRACE (table.path);
        auto parsed = parse (devicesFolder().getChildFile (table.path), table.reader, "General");

        // One value entry per row, and no empty last line that would add a phantom row.
        EXPECT_EQ (parsed.lines, table.rows + 1);
        EXPECT_EQ (parsed.values.size(), table.rows);

        juce::StringArray groups, untyped;
        for (auto& group : parsed.tree)
            groups.add (group["name"].toString());
        EXPECT_TRUE (groups.contains (table.requiredGroup)) << groups.joinIntoString (",");
        EXPECT_FALSE (groups.contains ("None")) << "rows without a group";
        // The array is wrapped in a var because the function also calls itself with the "value"
        // member of a group, which is one.
        collectUntypedItems (juce::var (parsed.tree), untyped);
        EXPECT_TRUE (untyped.isEmpty()) << untyped.joinIntoString (",");

        // The KEM 27 global read takes its ids from consecutive records.
        if (table.reader != Reader::kem27)
            continue;
        // The other parsers are not held to this rule, so their tables leave the loop above. A
        // kem27 record needs both members, and the message gives its "index" to help find the row.
        for (auto& record : parsed.values)
            EXPECT_TRUE (record.hasProperty ("parameterId") && record.hasProperty ("byteIdx")) << record["index"].toString();
    }
}
