/*
 * Times the building of a settings page from two sources: parsed table definitions, and registry
 * settings paired with their value tree nodes. A single session, made on first use, writes a small
 * registry to a temporary folder, starts the core on it and prepares the inputs for both
 * benchmarks. Each timed pass constructs the rows, places them down a fresh page, and then
 * destroys them with the timer paused. Settings and nodes are matched by position, so both lists
 * must keep the same order and length.
 */
#include <benchmark/benchmark.h>

#include "core/CoreController.h"
#include "devices/Tool.h"
#include "settings/GeneralController.h"
#include "settings/SettingRow.h"

// Building one settings page of 200 rows, as the pages do when the main window opens: rows
// made one after another, added to the page and stacked 12 pixels apart. The rows' teardown
// is not counted.
namespace
{
// Also the number of settings written to the registry; the registry benchmark indexes settings and
// nodes up to this count without a check.
constexpr int rowsPerPage = 200;
constexpr int rowGap = 12;
// Written into the generated registry and used for each lookup in it, so both sides must take it
// from here.
const char* const deviceName = "Bench Synth";

/** Registry settings of many control types; the page repeats them under new names. */
const char* const registrySettings[] = {
    R"("type":"midimode")",
    R"("type":"channel","subtype":1)",
    R"("type":"channel","subtype":5)",
    R"("type":"keypriority","subtype":1)",
    R"("type":"clockrate")",
    R"("type":"custom","control":"slider","max":100)",
    R"("type":"custom","control":"spinbox","max":64)",
    R"("type":"custom","control":"combobox","optionlabel":"A,B,C,D,E,F")",
    R"("type":"clock","subtype":2)",
    R"("type":"glide")",
    R"("type":"velocity","subtype":1)",
    R"("type":"splitvalue")",
    R"("type":"voicenotemap","labels":"V1,V2,V3,V4")",
    R"("type":"midithrough")",
    R"("type":"trigTime")",
    R"("type":"multitrigger","subtype":4)",
    R"("type":"dumpreceive")",
    R"("type":"modulation_wheel","key_value":[{"name":"Off","value":0},{"name":"On","value":1}])",
    R"("type":"section")",
    R"("type":"assignvalue")",
};

/** Table definitions of every kind a page shows; the page repeats them. */
const char* const definitions[] = {
    R"({"type":"csvcheckbox","title":"Hold","index":0,"checkboxLabel":"On"})",
    R"({"type":"csvswitch","title":"Outputs","index":1,"enumeration":["A","B","C","D","E"]})",
    R"({"type":"csvtogglebutton","title":"Steps","index":2,"enumeration":["1","2","3","4"],"enumeration2":["a","b","c","d"]})",
    R"({"type":"csvspinbox","title":"Depth","index":3,"min":0,"max":127})",
    R"({"type":"csvknob","title":"Rate","index":4,"min":0,"max":127})",
    R"({"type":"csvSlider","title":"Level","index":5,"min":0,"max":255,"parameterId":12})",
    R"({"type":"csvcombo_spinbox","title":"Source","index":6,"enumeration":["Off","LFO","Env"],"max":100})",
    R"({"type":"csvCombo","title":"Mode","index":7,"enumeration":["One","Two","Three","Four","Five","Six"]})",
    R"({"type":"csv_text","title":"Name","index":8})",
    R"({"type":"csvtwochar","title":"Initials","index":9})",
    R"({"type":"csv_patch","title":"Presets"})",
    R"({"type":"common_csvcombo","title":"Curve","index":10,"enumeration":["Lin","Exp"],"cmd":"0x48"})",
    R"({"type":"common_csvspinbox","title":"Offset","index":11,"cmd":"0x49"})",
    R"({"type":"common_csvcombo_ex","title":"Note","index":12,"cmd":"0x4A"})",
    R"({"type":"recall_memory","title":"Memories","index":13})",
    R"({"type":"Group","name":"Envelope","value":[
        {"type":"csvcheckbox","title":"Loop","index":14},
        {"type":"csvspinbox","title":"Attack","index":15},
        {"type":"subGroup","name":"Release","value":[{"type":"csvcheckbox","title":"Fast","index":16}]}]})",
};

/** A model of 200 registry settings in a temporary folder, shown in demo mode, with a value
    table for the definition rows. */
class BenchSession
{
public:
    // The order matters: the registry file must exist before the core is initialized from its
    // folder, and the device must be selected before the general controller is filled and the
    // nodes are looked up.
    BenchSession()
    {
        folder.createDirectory();
        juce::StringArray settings;
        // The fragments carry no braces, so that a unique name and a packet number can be joined
        // on. For n = 123 the fragment is number 123 % 20 = 3, the key priority one, with the name
        // "setting 123" and pkt 23. Each fragment appears ten times.
        for (int n = 0; n < rowsPerPage; ++n)
            settings.add (juce::String ("{") + registrySettings[n % (int) std::size (registrySettings)]
                          + R"(,"name":"setting )" + juce::String (n) + R"(","pkt":)" + juce::String (n % 100) + "}");
        const auto json = juce::String (R"({"devices":[{"devicename":")") + deviceName
                          + R"(","protocol":3,"modelid":["00","01","40"],"cloudmodel":"bench"}],)"
                          + R"("functions":[{"name":"General","type":0,"settings":[)" + settings.joinIntoString (",") + "]}]}";
        // Creating the file also creates the folders above it, which do not exist yet.
        folder.getChildFile ("Devices/bench/config.json").create();
        folder.getChildFile ("Devices/bench/config.json").replaceWithText (json);

        auto* core = CoreController::getInstance();
        core->initialize (folder.getChildFile ("Devices"), folder.getChildFile ("settings"));
        core->gotoDemoDeviceByName (deviceName);
        // The 32 values run 0, 1, 2, 3 and repeat. The highest index among the definitions is 16,
        // so each of them falls inside the table.
        if (auto* general = core->generalController.get())
            for (int i = 0; i < 32; ++i)
                general->values.add (i % 4);

        // Parsed once here, so that JSON parsing is not part of the measured time.
        for (auto* text : definitions)
            parsedDefinitions.add (juce::JSON::parse (text));
        // Node i belongs to setting i, found by the setting's name in its identifier form. Each
        // tree sits in its own allocation, so its address holds while the vector grows.
        if (auto* function = core->findFunction (deviceName, "General"))
            for (auto& setting : function->settings)
                nodes.push_back (std::make_unique<juce::ValueTree> (GeneralController::getValueByIdFromMasterData (
                    Zandorvik::Tool::makeValidIdentifier (setting.name))));
    }

    ~BenchSession()
    {
        // The core is deleted before the folder it was initialized from is removed.
        CoreController::deleteInstance();
        folder.deleteRecursively();
    }

    // Returns the core's own list, not a copy, so the reference is good only while the core lives.
    // The function must exist, as the result of the lookup is dereferenced.
    juce::Array<Zandorvik::Setting>& settings() { return CoreController::getInstance()->findFunction (deviceName, "General")->settings; }

    // An unused name is picked, so files left by an earlier run are not reused.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("row-bench", "") };
    juce::Array<juce::var> parsedDefinitions;
    std::vector<std::unique_ptr<juce::ValueTree>> nodes;
};

// Built by whichever benchmark asks first and kept until the program ends. Both ask before their
// timed loop, so the setup is not measured.
BenchSession& session()
{
    static BenchSession s;
    return s;
}

/** Adds the row to the page below the rows before it. */
void stack (juce::Component& page, SettingRow& row, int& y)
{
    // The page does not take ownership; the caller's vector keeps the row. With rows 50 high, the
    // tops fall at 0, 62 and 124.
    page.addAndMakeVisible (row);
    row.setBounds (0, y, 800, row.rowHeight);
    y += row.rowHeight + rowGap;
}

/** Rows of every definition kind in turn; with range 0, the recall grid (80 lists) comes once
    per page, as on a real page, instead of once per turn. */
void BM_DefinitionRowPage (benchmark::State& state)
{
    auto& s = session();
    const bool recallGridEveryTurn = state.range (0) != 0;
    juce::Array<juce::var> kinds, pageDefinitions;
    // Sets the recall grid apart as the first entry of the page; the other 15 definitions become
    // the kinds that are repeated.
    for (const auto& definition : s.parsedDefinitions)
        (definition["type"].toString() == "recall_memory" ? pageDefinitions : kinds).add (definition);
    while (pageDefinitions.size() < rowsPerPage)
    {
        // There are 16 definitions, so with range 1 the grid stands at positions 0, 16, 32 and so
        // on to 192, 13 times in 200 rows. With range 0 only the one at position 0 remains.
        if (recallGridEveryTurn && pageDefinitions.size() % s.parsedDefinitions.size() == 0 && pageDefinitions.size() > 0)
            pageDefinitions.add (pageDefinitions.getFirst());
        else
            pageDefinitions.add (kinds[pageDefinitions.size() % kinds.size()]);
    }
    // The rows need a send callback, but nothing is to be sent, so this one ignores its arguments.
    auto send = [] (int, int, juce::Array<juce::uint8>, juce::String) {};
    for (auto _ : state)
    {
        juce::Component page;
        std::vector<std::unique_ptr<SettingRow>> rows;
        // Space is reserved up front so that growing the vector does not add to the time.
        rows.reserve (rowsPerPage);
        int y = 0;
        for (const auto& definition : pageDefinitions)
        {
            // The width of 800 is the same one that stack gives the row in its bounds.
            rows.push_back (std::make_unique<SettingRow> (definition, 800.0, 400.0, send, ROW_PAGE_GLOBAL));
            stack (page, *rows.back(), y);
        }
        benchmark::DoNotOptimize (y);
        state.PauseTiming();
        // The rows are destroyed while the page still exists, as each one takes itself off its
        // parent. Leaving this to the end of the scope would put the teardown inside the timed
        // part.
        rows.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = rowsPerPage;
}
BENCHMARK (BM_DefinitionRowPage)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

// Builds the page from the session's registry settings, each row tied to its own value tree node.
void BM_RegistryRowPage (benchmark::State& state)
{
    auto& s = session();
    // Fetched once outside the loop, so the lookup by device and function name is not timed.
    auto& settings = s.settings();
    for (auto _ : state)
    {
        juce::Component page;
        std::vector<std::unique_ptr<SettingRow>> rows;
        rows.reserve (rowsPerPage);
        int y = 0;
        for (int n = 0; n < rowsPerPage; ++n)
        {
            // The same n picks the setting and its node. Both are passed from the session's lists
            // without making a copy here, and the session outlives the rows.
            rows.push_back (std::make_unique<SettingRow> (settings.getReference (n), *s.nodes[(size_t) n]));
            stack (page, *rows.back(), y);
        }
        benchmark::DoNotOptimize (y);
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = rowsPerPage;
}
BENCHMARK (BM_RegistryRowPage)->Unit (benchmark::kMillisecond);
} // namespace
