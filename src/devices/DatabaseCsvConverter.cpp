#include "devices/DatabaseCsvConverter.h"

#include <sqlite3.h>

#include "devices/Constants.h"
#include "devices/CsvTableFile.h"
#include "devices/ModMatrixTitles.h"
#include "devices/ToolCsvWriter.h"
#include "devices/Utf8Text.h"

namespace
{
using DatabaseHandle = std::unique_ptr<sqlite3, int (*) (sqlite3*)>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, int (*) (sqlite3_stmt*)>;

// Virtual machine steps between two looks at the clock.
constexpr int progressInterval = 1000;

DatabaseHandle openReadOnly (const juce::File& file)
{
    sqlite3* database = nullptr;
    // The connection never leaves this thread, so it needs no mutex of its own.
    const int result = sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &database,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    DatabaseHandle handle (database, &sqlite3_close_v2);
    if (result != SQLITE_OK)
        handle.reset();
    return handle;
}

StatementHandle prepare (sqlite3* database, const juce::String& query)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2 (database, query.toRawUTF8(), -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize (statement);
        statement = nullptr;
    }
    return { statement, &sqlite3_finalize };
}

// Text gathered before it goes to the file in one write.
constexpr size_t chunkSize = 1 << 16;

} // namespace

DatabaseCsvConverter::DatabaseCsvConverter (UserSettings& s, juce::String model, juce::File folder)
    : settings (s), cloudModel (std::move (model)), outputFolder (std::move (folder))
{
}

const std::vector<DatabaseCsvConverter::Table>& DatabaseCsvConverter::kem27Tables()
{
    const juce::StringArray joined { "flash_layout", "parameters", "types" };
    static const std::vector<Table> tables {
        { "krandavex_global_settings", Zandorvik::SQL_FLASH_LAYOUT_GLOBALS_QUERY, joined },
        { "krandavex_patch_settings", Zandorvik::SQL_FLASH_LAYOUT_PATCH_QUERY, joined },
        { "krandavex_atrophy_settings", Zandorvik::SQL_FLASH_LAYOUT_ATROPHY_QUERY, joined },
    };
    return tables;
}

const std::vector<DatabaseCsvConverter::Table>& DatabaseCsvConverter::genericTables()
{
    static const std::vector<Table> tables = []
    {
        std::vector<Table> result;
        for (const auto* name : { "krandavex_global_settings", "krandavex_patch_parameters",
                                  "krandavex_patch_sequence_parameters", "krandavex_patch_settings",
                                  "krandavex_atrophy_settings" })
            result.push_back ({ name, juce::String ("SELECT * FROM ") + name, { name } });
        return result;
    }();
    return tables;
}

const juce::StringArray& DatabaseCsvConverter::getKem27TableNames()
{
    static const auto names = namesOf (kem27Tables());
    return names;
}

const juce::StringArray& DatabaseCsvConverter::getGenericTableNames()
{
    static const auto names = namesOf (genericTables());
    return names;
}

juce::StringArray DatabaseCsvConverter::namesOf (const std::vector<Table>& tables)
{
    juce::StringArray names;
    for (const auto& table : tables)
        names.add (table.name);
    return names;
}

bool DatabaseCsvConverter::convertKem27 (const juce::File& database, juce::StringArray& modDestinationTitles,
                                         juce::StringArray& modSourceTitles)
{
    return convert (database, kem27Tables(), [&] (sqlite3* handle)
    {
        readTitles (handle, Zandorvik::SQL_MOD_DESTINATIONS_QUERY, "mod_destinations",
                    ModMatrixTitles::destinationsKeySuffix, modDestinationTitles);
        readTitles (handle, Zandorvik::SQL_MOD_SOURCES_QUERY, "mod_sources",
                    ModMatrixTitles::sourcesKeySuffix, modSourceTitles);
    });
}

bool DatabaseCsvConverter::convertGeneric (const juce::File& database)
{
    return convert (database, genericTables(), [] (sqlite3*) {});
}

bool DatabaseCsvConverter::areArtifactsPresent (UserSettings& settings, const juce::String& cloudModel, bool isKem27)
{
    if (cloudModel.isEmpty())
        return false;

    for (const auto& table : isKem27 ? kem27Tables() : genericTables())
    {
        // Every table holds at least its header line; an empty file is what a crash can leave.
        const auto path = settings.getStringOrEmpty (cloudModel + "_" + table.name);
        if (! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile() || juce::File (path).getSize() == 0)
            return false;
    }

    if (! isKem27)
        return true;
    return ModMatrixTitles::isRecorded (settings.getString (cloudModel + ModMatrixTitles::destinationsKeySuffix))
        && ModMatrixTitles::isRecorded (settings.getString (cloudModel + ModMatrixTitles::sourcesKeySuffix));
}

bool DatabaseCsvConverter::convert (const juce::File& database, const std::vector<Table>& tables,
                                    const std::function<void (sqlite3*)>& afterTables)
{
    if (cloudModel.isEmpty() || ! database.existsAsFile())
        return false;

    auto handle = openReadOnly (database);
    if (handle == nullptr)
        return false;

    // The records of all tables go out in one write of the settings file.
    const auto recordsBatch = settings.batch();

    deadline = std::chrono::steady_clock::now() + limits.timeBudget;
    rowsLeft = limits.maxRows;
    bytesLeft = limits.maxBytes;
    sqlite3_progress_handler (handle.get(), progressInterval, checkTime, this);
    // One read transaction: every table comes from the same state of the file, and the lock is
    // taken once instead of once per statement. It ends when the connection closes.
    sqlite3_exec (handle.get(), "BEGIN", nullptr, nullptr, nullptr);
    realTables = readRealTableNames (handle.get());

    for (const auto& table : tables)
        if (! writeTable (handle.get(), table))
            return false;

    afterTables (handle.get());
    handle.reset();
    return areRecorded (tables);
}

int DatabaseCsvConverter::checkTime (void* converter)
{
    return std::chrono::steady_clock::now() >= static_cast<DatabaseCsvConverter*> (converter)->deadline ? 1 : 0;
}

bool DatabaseCsvConverter::takeRow (size_t bytes)
{
    if (rowsLeft <= 0 || bytes > bytesLeft)
        return false;
    --rowsLeft;
    bytesLeft -= bytes;
    return true;
}

juce::StringArray DatabaseCsvConverter::readRealTableNames (sqlite3* database)
{
    juce::StringArray names;
    auto statement = prepare (database, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (statement != nullptr && sqlite3_step (statement.get()) == SQLITE_ROW)
        if (const auto* name = reinterpret_cast<const char*> (sqlite3_column_text (statement.get(), 0)))
            names.add (Utf8Text::decode (name));
    return names;
}

bool DatabaseCsvConverter::areRealTables (const juce::StringArray& names) const
{
    // SQLite matches table names without regard to case.
    for (const auto& name : names)
        if (! realTables.contains (name, true))
            return false;
    return true;
}

bool DatabaseCsvConverter::writeTable (sqlite3* database, const Table& table)
{
    if (! areRealTables (table.sources))
        return false;
    auto statement = prepare (database, table.query);
    if (statement == nullptr)
        return false;

    const auto target = outputFolder.getChildFile (table.name + ".csv");
    CsvTableFile file (target);
    if (! file.open())
        return false;

    pendingText.clear();
    pendingText.reserve (chunkSize + chunkSize / 4);
    Zandorvik::Tool::appendCsvHeader (pendingText, statement.get());
    int result;
    while ((result = sqlite3_step (statement.get())) == SQLITE_ROW)
    {
        const auto before = pendingText.size();
        Zandorvik::Tool::appendCsvRow (pendingText, statement.get());
        if (! takeRow (pendingText.size() - before))
            return false;
        if (pendingText.size() >= chunkSize)
        {
            if (! file.write (pendingText))
                return false;
            pendingText.clear();
        }
    }
    if (result != SQLITE_DONE || ! file.write (pendingText) || ! file.replaceTarget())
        return false;
    settings.saveString (keyFor ("_" + table.name), target.getFullPathName());
    return true;
}

void DatabaseCsvConverter::readTitles (sqlite3* database, const juce::String& query, const juce::String& source,
                                       const juce::String& keySuffix, juce::StringArray& titles)
{
    titles.clear();
    // A database without the list (or with a view in its place) records an empty one; a list
    // that breaks off or runs past the limits keeps the old record.
    auto statement = areRealTables ({ source }) ? prepare (database, query) : StatementHandle (nullptr, &sqlite3_finalize);
    if (statement != nullptr)
    {
        int result;
        while ((result = sqlite3_step (statement.get())) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*> (sqlite3_column_text (statement.get(), 0));
            const int length = text != nullptr ? sqlite3_column_bytes (statement.get(), 0) : 0;
            if (! takeRow ((size_t) length))
            {
                result = SQLITE_ABORT;
                break;
            }
            titles.add (Utf8Text::decode (text, (size_t) length));
        }
        if (result != SQLITE_DONE)
        {
            titles.clear();
            return;
        }
    }
    settings.saveString (keyFor (keySuffix), ModMatrixTitles::encode (titles));
}

bool DatabaseCsvConverter::areRecorded (const std::vector<Table>& tables) const
{
    for (const auto& table : tables)
        if (settings.getStringOrEmpty (keyFor ("_" + table.name)).isEmpty())
            return false;
    return true;
}

juce::String DatabaseCsvConverter::keyFor (const juce::String& suffix) const
{
    return cloudModel + suffix;
}
