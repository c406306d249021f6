#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <string>

#include "devices/UserSettings.h"

struct sqlite3;

/** Converts a downloaded device database into CSV definition tables of one cloud model.

    Each table goes to "<output folder>/<table name>.csv" and is recorded in the user settings
    under "<cloud model>_<table name>". A table is written to a temporary file first and takes
    the place of the old one only when complete, so a failed table keeps its old file and record.
    The database is opened read-only and never changed. Only real tables are read (a view of
    a table's name could compute rows without end), and a conversion that runs past its time
    budget or its row or byte cap fails like any other, keeping the tables not yet replaced.
*/
class DatabaseCsvConverter
{
public:
    DatabaseCsvConverter (UserSettings& settings, juce::String cloudModel, juce::File outputFolder);

    /** What one conversion may cost; a real device database needs a tiny part of it. */
    struct Limits
    {
        std::chrono::milliseconds timeBudget;
        juce::int64 maxRows;
        size_t maxBytes;
    };
    static constexpr Limits defaultLimits { std::chrono::milliseconds (5000), 1000000, 64 * 1024 * 1024 };

    void setLimits (Limits newLimits) { limits = newLimits; }

    /** Writes the three flash-layout tables, then reads and records both mod-matrix title lists.
        True when all three tables were written and recorded. */
    bool convertKem27 (const juce::File& database, juce::StringArray& modDestinationTitles,
                       juce::StringArray& modSourceTitles);

    /** Copies the five generic tables. True when all five were written and recorded. */
    bool convertGeneric (const juce::File& database);

    /** True when every converted table of the model is recorded and on disk (an empty file does
        not count) and, for the KEM 27, both title lists are recorded (an empty list counts). */
    static bool areArtifactsPresent (UserSettings& settings, const juce::String& cloudModel, bool isKem27);

    static const juce::StringArray& getKem27TableNames();
    static const juce::StringArray& getGenericTableNames();

private:
    struct Table
    {
        juce::String name;
        juce::String query;
        juce::StringArray sources; // the database tables the query reads
    };

    static const std::vector<Table>& kem27Tables();
    static const std::vector<Table>& genericTables();
    static juce::StringArray namesOf (const std::vector<Table>& tables);

    bool convert (const juce::File& database, const std::vector<Table>& tables,
                  const std::function<void (sqlite3*)>& afterTables);
    bool writeTable (sqlite3* database, const Table& table);
    void readTitles (sqlite3* database, const juce::String& query, const juce::String& source,
                     const juce::String& keySuffix, juce::StringArray& titles);
    bool takeRow (size_t bytes);
    static juce::StringArray readRealTableNames (sqlite3* database);
    bool areRealTables (const juce::StringArray& names) const;
    static int checkTime (void* converter);
    bool areRecorded (const std::vector<Table>& tables) const;
    juce::String keyFor (const juce::String& suffix) const;

    UserSettings& settings;
    const juce::String cloudModel;
    const juce::File outputFolder;
    Limits limits = defaultLimits;
    std::chrono::steady_clock::time_point deadline;
    juce::int64 rowsLeft = 0;
    size_t bytesLeft = 0;
    juce::StringArray realTables; // of the open database
    std::string pendingText;      // rows not yet written; its memory serves every table
};
