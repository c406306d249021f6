/*
 * Times the conversion of a device database to CSV against plain SQLite reads of the same file,
 * and the loading and parsing of the shipped registry. The database benchmarks share generated
 * files, created on first use for each row count and deleted when the program ends. Setup stays
 * outside the timed loops, so the difference between the two database results is what the
 * converter adds to the reads. The registry benchmarks work on the Devices folder of the build
 * directory, which must exist before they run.
 */
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <map>

#include "devices/Constants.h"
#include "devices/DatabaseCsvConverter.h"
#include "devices/JsonText.h"
#include "devices/RegistryLoader.h"
#include "devices/UserSettings.h"

namespace
{
/** A KEM 27 device database of generated parameters, made once per size in a temporary folder. */
class GeneratedDatabase
{
public:
    explicit GeneratedDatabase (int rows) : parameterRows (rows)
    {
        folder.createDirectory();
        sqlite3* database = nullptr;
        sqlite3_open (file().getFullPathName().toRawUTF8(), &database);
        sqlite3_exec (database, schema, nullptr, nullptr, nullptr);
        // One transaction for all rows; otherwise SQLite would commit each insert to disk on its
        // own, and 20,000 parameters would take far longer to set up.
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

    // Prepares the statement once and executes it count times. The bind callback is called before
    // each step and must set every placeholder, since a reset makes the statement ready again but
    // keeps the old values.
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
        // SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporary strings that are
        // gone before the statement is stepped.
        sqlite3_bind_text (statement, index, text.toRawUTF8(), -1, SQLITE_TRANSIENT);
    }

    void insertRows (sqlite3* database) const
    {
        // The callbacks share this counter by reference and raise it per row, so ids start at 1
        // and it must return to 0 before each table.
        int n = 0;
        run (database, "INSERT INTO types VALUES (?, ?, ?)", [&n] (sqlite3_stmt* s)
        {
            sqlite3_bind_int (s, 1, ++n);
            bindText (s, 2, "type " + juce::String (n));
            // Commas and quotes inside a value, so that the CSV has text that needs quoting.
            bindText (s, 3, "Off,On,\"Auto\"");
        }, 40);

        n = 0;
        run (database, "INSERT INTO parameters VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", [&n] (sqlite3_stmt* s)
        {
            ++n;
            sqlite3_bind_int (s, 1, n);
            bindText (s, 2, "param_" + juce::String (n));
            bindText (s, 3, "Parameter " + juce::String (n));
            // Every seventh description holds a comma and a line break, the other cases a CSV
            // field must quote.
            bindText (s, 4, n % 7 == 0 ? "Sets the level, in dB\nof the voice" : "Sets the level of the voice");
            sqlite3_bind_int (s, 5, -64);
            sqlite3_bind_int (s, 6, 63);
            sqlite3_bind_int (s, 7, n % 128);
            sqlite3_bind_double (s, 8, n * 0.125);
            // The null has to be bound explicitly: without it row 5 would keep the type 5 that row
            // 4 had bound (4 % 40 + 1). The other rows get ids from 1 to 40, which all exist in
            // types.
            if (n % 5 == 0)
                sqlite3_bind_null (s, 9);
            else
                sqlite3_bind_int (s, 9, n % 40 + 1);
        }, parameterRows);

        n = 0;
        run (database, "INSERT INTO flash_layout VALUES (?, ?, ?, ?, ?)", [&n, rows = parameterRows] (sqlite3_stmt* s)
        {
            ++n;
            sqlite3_bind_int (s, 1, n);
            // Last digits 0 to 3 go to globals, 4 to 8 to patch and 9 to atrophy, so 1000 rows
            // split into 400, 500 and 100.
            bindText (s, 2, n % 10 < 4 ? "globals" : n % 10 < 9 ? "patch" : "atrophy");
            // Offsets fall as ids rise: of 1000 rows the first lies at 1998 and the last at 0.
            // Byte order is thus the reverse of insertion order, and no offset occurs twice.
            sqlite3_bind_int (s, 3, (rows - n) * 2);
            sqlite3_bind_int (s, 4, 8);
            sqlite3_bind_int (s, 5, n);
        }, parameterRows);

        for (const auto* table : { "mod_destinations", "mod_sources" })
        {
            n = 0;
            // A table name cannot be a bound parameter, so it is joined into the SQL; both names
            // are the constants above.
            run (database, (juce::String ("INSERT INTO ") + table + " VALUES (?, ?)").toRawUTF8(), [&n] (sqlite3_stmt* s)
            {
                sqlite3_bind_int (s, 1, ++n);
                bindText (s, 2, "Slot " + juce::String (n) + ", main");
            }, 64);
        }
    }

    const int parameterRows;
    // Set before the constructor's body runs, which creates it. The name is one not yet taken, so
    // databases of different sizes never share a folder.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("voxmaranth-bench", {}, false) };
};

GeneratedDatabase& generatedDatabase (int rows)
{
    // Lives until the program exits, when each destructor deletes its folder. The library may call
    // a benchmark several times to find its iteration count, and both database benchmarks use the
    // same sizes, so rebuilding would be wasted work.
    static std::map<int, std::unique_ptr<GeneratedDatabase>> databases;
    auto& database = databases[rows];
    if (database == nullptr)
        database = std::make_unique<GeneratedDatabase> (rows);
    return *database;
}

/** Reads a cell the way the converter does: by its type, and text only where it is text. */
size_t readCell (sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type (statement, column))
    {
        // The result is no meaningful quantity: an integer gives its lowest bit, a float 1 when
        // positive, a text its length and a null 0. It only makes the sum depend on each value
        // read.
        case SQLITE_INTEGER: return (size_t) sqlite3_column_int64 (statement, column) & 1;
        case SQLITE_FLOAT:   return sqlite3_column_double (statement, column) > 0.0 ? 1 : 0;
        // The text is fetched first, so that the byte count is that of its UTF-8 form.
        case SQLITE_TEXT:    return sqlite3_column_text (statement, column) != nullptr
                                        ? (size_t) sqlite3_column_bytes (statement, column) : 0;
        default:             return 0;
    }
}

size_t readRows (sqlite3* database, const juce::String& query, bool titlesOnly)
{
    size_t bytes = 0;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2 (database, query.toRawUTF8(), -1, &statement, nullptr);
    const int columns = sqlite3_column_count (statement);
    while (sqlite3_step (statement) == SQLITE_ROW)
    {
        // The title queries need just their first column, read as text without asking for its
        // type.
        if (titlesOnly)
        {
            if (sqlite3_column_text (statement, 0) != nullptr)
                bytes += (size_t) sqlite3_column_bytes (statement, 0);
            continue;
        }
        for (int column = 0; column < columns; ++column)
            bytes += readCell (statement, column);
    }
    sqlite3_finalize (statement);
    return bytes;
}

void convertToCsv (benchmark::State& state)
{
    const auto parameterRows = (int) state.range (0);
    auto& database = generatedDatabase (parameterRows);
    UserSettingsStore properties;
    properties.setStorageParameters (UserSettings::makeStorageOptions (database.settingsFolder()));
    UserSettings settings (properties);
    DatabaseCsvConverter converter (settings, "kem27", database.outputFolder());
    juce::StringArray destinations, sources;

    for (auto _ : state)
        if (! converter.convertKem27 (database.file(), destinations, sources))
            state.SkipWithError ("conversion failed");
    // Counts parameters, as the bare read does, so the two rates compare directly: 5000 rows in 10
    // ms of CPU time give 500,000 items per second.
    state.SetItemsProcessed (state.iterations() * parameterRows);
}

/** The same queries, connection flags and column reads as the conversion, without the CSV. */
void readWithBareSqlite (benchmark::State& state)
{
    const auto parameterRows = (int) state.range (0);
    const auto path = generatedDatabase (parameterRows).file().getFullPathName();
    const juce::String tables[] { Zandorvik::SQL_FLASH_LAYOUT_GLOBALS_QUERY, Zandorvik::SQL_FLASH_LAYOUT_PATCH_QUERY,
                                  Zandorvik::SQL_FLASH_LAYOUT_ATROPHY_QUERY };
    const juce::String titles[] { Zandorvik::SQL_MOD_DESTINATIONS_QUERY, Zandorvik::SQL_MOD_SOURCES_QUERY };
    for (auto _ : state)
    {
        sqlite3* database = nullptr;
        // Opened and closed in every iteration, so the cost of the connection is part of the time.
        // NOMUTEX drops SQLite's locking on the connection, which a single thread uses here.
        sqlite3_open_v2 (path.toRawUTF8(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        size_t bytes = 0;
        for (const auto& query : tables)
            bytes += readRows (database, query, false);
        for (const auto& query : titles)
            bytes += readRows (database, query, true);
        sqlite3_close_v2 (database);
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
        // Fresh in each iteration, so nothing carries over from the last load; its destruction is
        // timed too.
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
    // Looks at the direct subfolders only and passes over those without a config.json. The texts
    // are loaded here, which keeps disk reads out of the timing.
    for (const auto& model : shippedRegistry().findChildFiles (juce::File::findDirectories, false, "*"))
        if (const auto config = model.getChildFile ("config.json"); config.existsAsFile())
            texts.add (config.loadFileAsString());

    for (auto _ : state)
        for (const auto& text : texts)
            {
            // Unlike in the mebibyte benchmark, freeing the tree is timed, and keys may still be
            // in the string pool from earlier rounds.
            juce::var root;
            benchmark::DoNotOptimize (JsonText::parse (text, root));
        }
    // One iteration parses the whole set, so dividing the time by this count gives the mean per
    // file.
    state.counters["files"] = texts.size();
}
} // namespace

// The row counts must match those of the next benchmark for the results to pair up.
BENCHMARK (convertToCsv)->Unit (benchmark::kMillisecond)->Arg (1000)->Arg (5000)->Arg (20000);
BENCHMARK (readWithBareSqlite)->Unit (benchmark::kMillisecond)->Arg (1000)->Arg (5000)->Arg (20000);
BENCHMARK (loadShippedRegistry)->Unit (benchmark::kMicrosecond);
BENCHMARK (parseShippedJson)->Unit (benchmark::kMicrosecond);
