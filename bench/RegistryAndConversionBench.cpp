#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include "devices/Constants.h"
#include "devices/DatabaseCsvConverter.h"
#include "devices/JsonText.h"
#include "devices/RegistryLoader.h"
#include "devices/UserSettings.h"

namespace
{
constexpr int parameterRows = 5000;

/** A KEM 27 device database of generated parameters, made once in a temporary folder. */
class GeneratedDatabase
{
public:
    GeneratedDatabase()
    {
        folder.createDirectory();
        sqlite3* database = nullptr;
        sqlite3_open (file().getFullPathName().toRawUTF8(), &database);
        sqlite3_exec (database, schema, nullptr, nullptr, nullptr);
        sqlite3_exec (database, "BEGIN", nullptr, nullptr, nullptr);
        insertRows (database);
        sqlite3_exec (database, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close (database);
    }

    ~GeneratedDatabase() { folder.deleteRecursively(); }

    juce::File file() const { return folder.getChildFile ("kem27.db"); }
    juce::File outputFolder() const { return folder.getChildFile ("out"); }
    juce::File settingsFolder() const { return folder.getChildFile ("settings"); }

private:
    static constexpr const char* schema = R"(
        CREATE TABLE types (typeId INTEGER PRIMARY KEY, typeName TEXT, labels TEXT);
        CREATE TABLE parameters (parameterId INTEGER PRIMARY KEY, name TEXT, title TEXT, description TEXT,
                                 minValue INTEGER, maxValue INTEGER, defaultValue INTEGER, scale REAL, cTypeId INTEGER);
        CREATE TABLE flash_layout (flashId INTEGER PRIMARY KEY, fileName TEXT, byteIdx INTEGER, bitCount INTEGER,
                                   parameterId INTEGER);
        CREATE TABLE mod_destinations (destinationId INTEGER PRIMARY KEY, title TEXT);
        CREATE TABLE mod_sources (modulationSourceId INTEGER PRIMARY KEY, title TEXT);)";

    static void run (sqlite3* database, const char* sql, const std::function<void (sqlite3_stmt*)>& bind, int count)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2 (database, sql, -1, &statement, nullptr);
        for (int n = 0; n < count; ++n)
        {
            bind (statement);
            sqlite3_step (statement);
            sqlite3_reset (statement);
        }
        sqlite3_finalize (statement);
    }

    static void bindText (sqlite3_stmt* statement, int index, const juce::String& text)
    {
        sqlite3_bind_text (statement, index, text.toRawUTF8(), -1, SQLITE_TRANSIENT);
    }

    static void insertRows (sqlite3* database)
    {
        int n = 0;
        run (database, "INSERT INTO types VALUES (?, ?, ?)", [&n] (sqlite3_stmt* s)
        {
            sqlite3_bind_int (s, 1, ++n);
            bindText (s, 2, "type " + juce::String (n));
            bindText (s, 3, "Off,On,\"Auto\"");
        }, 40);

        n = 0;
        run (database, "INSERT INTO parameters VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", [&n] (sqlite3_stmt* s)
        {
            ++n;
            sqlite3_bind_int (s, 1, n);
            bindText (s, 2, "param_" + juce::String (n));
            bindText (s, 3, "Parameter " + juce::String (n));
            bindText (s, 4, n % 7 == 0 ? "Sets the level, in dB\nof the voice" : "Sets the level of the voice");
            sqlite3_bind_int (s, 5, -64);
            sqlite3_bind_int (s, 6, 63);
            sqlite3_bind_int (s, 7, n % 128);
            sqlite3_bind_double (s, 8, n * 0.125);
            if (n % 5 == 0)
                sqlite3_bind_null (s, 9);
            else
                sqlite3_bind_int (s, 9, n % 40 + 1);
        }, parameterRows);

        n = 0;
        run (database, "INSERT INTO flash_layout VALUES (?, ?, ?, ?, ?)", [&n] (sqlite3_stmt* s)
        {
            ++n;
            sqlite3_bind_int (s, 1, n);
            bindText (s, 2, n % 10 < 4 ? "globals" : n % 10 < 9 ? "patch" : "atrophy");
            sqlite3_bind_int (s, 3, (parameterRows - n) * 2);
            sqlite3_bind_int (s, 4, 8);
            sqlite3_bind_int (s, 5, n);
        }, parameterRows);

        for (const auto* table : { "mod_destinations", "mod_sources" })
        {
            n = 0;
            run (database, (juce::String ("INSERT INTO ") + table + " VALUES (?, ?)").toRawUTF8(), [&n] (sqlite3_stmt* s)
            {
                sqlite3_bind_int (s, 1, ++n);
                bindText (s, 2, "Slot " + juce::String (n) + ", main");
            }, 64);
        }
    }

    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("voxmaranth-bench", {}, false) };
};

GeneratedDatabase& generatedDatabase()
{
    static GeneratedDatabase database;
    return database;
}

void convertToCsv (benchmark::State& state)
{
    auto& database = generatedDatabase();
    juce::ApplicationProperties properties;
    properties.setStorageParameters (UserSettings::makeStorageOptions (database.settingsFolder()));
    UserSettings settings (properties);
    DatabaseCsvConverter converter (settings, "kem27", database.outputFolder());
    juce::StringArray destinations, sources;

    for (auto _ : state)
        if (! converter.convertKem27 (database.file(), destinations, sources))
            state.SkipWithError ("conversion failed");
    state.SetItemsProcessed (state.iterations() * parameterRows);
}

void readWithBareSqlite (benchmark::State& state)
{
    const auto path = generatedDatabase().file().getFullPathName();
    const juce::String queries[] { Zandorvik::SQL_FLASH_LAYOUT_GLOBALS_QUERY, Zandorvik::SQL_FLASH_LAYOUT_PATCH_QUERY,
                                   Zandorvik::SQL_FLASH_LAYOUT_ATROPHY_QUERY, Zandorvik::SQL_MOD_DESTINATIONS_QUERY,
                                   Zandorvik::SQL_MOD_SOURCES_QUERY };
    for (auto _ : state)
    {
        sqlite3* database = nullptr;
        sqlite3_open_v2 (path.toRawUTF8(), &database, SQLITE_OPEN_READONLY, nullptr);
        size_t bytes = 0;
        for (const auto& query : queries)
        {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2 (database, query.toRawUTF8(), -1, &statement, nullptr);
            const int columns = sqlite3_column_count (statement);
            while (sqlite3_step (statement) == SQLITE_ROW)
                for (int column = 0; column < columns; ++column)
                    if (sqlite3_column_text (statement, column) != nullptr)
                        bytes += (size_t) sqlite3_column_bytes (statement, column);
            sqlite3_finalize (statement);
        }
        sqlite3_close (database);
        benchmark::DoNotOptimize (bytes);
    }
    state.SetItemsProcessed (state.iterations() * parameterRows);
}

juce::File shippedRegistry()
{
    return juce::File (VOXMARANTH_BUILD_DIR).getChildFile ("Devices");
}

void loadShippedRegistry (benchmark::State& state)
{
    size_t devices = 0;
    for (auto _ : state)
    {
        RegistryContents contents;
        if (! RegistryLoader::loadRegistryFolder (shippedRegistry(), contents))
            state.SkipWithError ("no registry folder");
        devices = (size_t) contents.devices.size();
    }
    state.counters["devices"] = (double) devices;
}

void parseShippedJson (benchmark::State& state)
{
    juce::StringArray texts;
    for (const auto& model : shippedRegistry().findChildFiles (juce::File::findDirectories, false, "*"))
        if (const auto config = model.getChildFile ("config.json"); config.existsAsFile())
            texts.add (config.loadFileAsString());

    for (auto _ : state)
        for (const auto& text : texts)
            {
            juce::var root;
            benchmark::DoNotOptimize (JsonText::parse (text, root));
        }
    state.counters["files"] = texts.size();
}
} // namespace

BENCHMARK (convertToCsv)->Unit (benchmark::kMillisecond);
BENCHMARK (readWithBareSqlite)->Unit (benchmark::kMillisecond);
BENCHMARK (loadShippedRegistry)->Unit (benchmark::kMicrosecond);
BENCHMARK (parseShippedJson)->Unit (benchmark::kMicrosecond);
