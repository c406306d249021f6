#pragma once

#include <juce_core/juce_core.h>

#include "devices/UserSettings.h"

struct sqlite3;

/** Converts a downloaded device database into CSV definition tables of one cloud model.

    Each table goes to "<output folder>/<table name>.csv" and is recorded in the user settings
    under "<cloud model>_<table name>". A table is written to a temporary file first and takes
    the place of the old one only when complete, so a failed table keeps its old file and record.
    The database is opened read-only and never changed.
*/
class DatabaseCsvConverter
{
public:
    DatabaseCsvConverter (UserSettings& settings, juce::String cloudModel, juce::File outputFolder);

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
    };

    static const std::vector<Table>& kem27Tables();
    static const std::vector<Table>& genericTables();
    static juce::StringArray namesOf (const std::vector<Table>& tables);

    bool convert (const juce::File& database, const std::vector<Table>& tables,
                  const std::function<void (sqlite3*)>& afterTables);
    bool writeTable (sqlite3* database, const Table& table);
    void readTitles (sqlite3* database, const juce::String& query, const juce::String& keySuffix,
                     juce::StringArray& titles);
    bool areRecorded (const std::vector<Table>& tables) const;
    juce::String keyFor (const juce::String& suffix) const;

    UserSettings& settings;
    const juce::String cloudModel;
    const juce::File outputFolder;
};
