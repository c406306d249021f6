#include <gtest/gtest.h>

#include <sqlite3.h>

#include "devices/DatabaseCsvConverter.h"
#include "devices/ModMatrixTitles.h"
#include "platform/PlatformPaths.h"
#include "support/CoreFixture.h"
#include "support/TempFolder.h"

namespace
{
const char* const kem27Schema = R"(
CREATE TABLE types (typeId INTEGER PRIMARY KEY, typeName TEXT);
CREATE TABLE parameters (parameterId INTEGER PRIMARY KEY, name TEXT, cTypeId INTEGER);
CREATE TABLE flash_layout (fileName TEXT, byteIdx INTEGER, parameterId INTEGER);
INSERT INTO types VALUES (1, 'enum');
INSERT INTO parameters VALUES (10, 'Cutoff, coarse', 1), (11, 'Level', NULL), (12, 'Decay', 1);
INSERT INTO flash_layout VALUES ('globals', 2, 11), ('globals', 1, 10), ('globals', 3, 99),
                                ('patch', 0, 12), ('atrophy', 5, 10);
)";

const char* const titleLists = R"(
CREATE TABLE mod_destinations (destinationId INTEGER, title TEXT);
CREATE TABLE mod_sources (modulationSourceId INTEGER, title TEXT);
INSERT INTO mod_destinations VALUES (2, 'Pitch'), (1, 'Filter, Cutoff');
INSERT INTO mod_sources VALUES (1, 'LFO 1'), (2, NULL);
)";

const char* const genericSchema = R"(
CREATE TABLE krandavex_global_settings (name TEXT, "def,ault" INTEGER);
CREATE TABLE krandavex_patch_parameters (name TEXT, scale REAL);
CREATE TABLE krandavex_patch_sequence_parameters (name TEXT);
CREATE TABLE krandavex_patch_settings (name TEXT, data BLOB);
CREATE TABLE krandavex_atrophy_settings (name TEXT);
INSERT INTO krandavex_global_settings VALUES ('Tempo', 120), ('Swing', -5);
INSERT INTO krandavex_patch_parameters VALUES ('Glide', 0.5), ('Range', 1234567.0);
INSERT INTO krandavex_patch_settings VALUES ('Wave', x'0102');
INSERT INTO krandavex_atrophy_settings VALUES ('Wear');
)";

const char* const model = "kem27";
} // namespace

class DatabaseCsvConverterTest : public ::testing::Test
{
protected:
    DatabaseCsvConverterTest() { properties.setStorageParameters (UserSettings::makeStorageOptions (temp.file ("settings"))); }

    juce::File makeDatabase (const juce::String& sql, const juce::String& name = "device.db") const
    {
        const auto file = temp.file (name);
        sqlite3* database = nullptr;
        EXPECT_EQ (sqlite3_open (file.getFullPathName().toRawUTF8(), &database), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ (sqlite3_exec (database, sql.toRawUTF8(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free (error);
        sqlite3_close (database);
        return file;
    }

    DatabaseCsvConverter converter() { return { settings, model, outputFolder() }; }
    juce::File outputFolder() const { return temp.file ("out/" + juce::String (model)); }
    juce::File table (const juce::String& name) const { return outputFolder().getChildFile (name + ".csv"); }
    juce::String record (const juce::String& name) const { return settings.getString (juce::String (model) + "_" + name); }

    /** Every file in the output folder, hidden ones included. */
    juce::StringArray outputFiles() const
    {
        juce::StringArray names;
        for (const auto& f : outputFolder().findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    bool convertKem27 (const juce::File& database) { return converter().convertKem27 (database, destinations, sources); }

    TempFolder temp;
    UserSettingsStore properties;
    UserSettings settings { properties };
    juce::StringArray destinations, sources;
};

TEST_F (DatabaseCsvConverterTest, Kem27TablesJoinFlashLayoutParametersAndTypesInByteOrder)
{
    ASSERT_TRUE (convertKem27 (makeDatabase (juce::String (kem27Schema) + titleLists)));

    EXPECT_EQ (table ("krandavex_global_settings").loadFileAsString(),
               "fileName,byteIdx,parameterId,parameterId,name,cTypeId,typeId,typeName\n"
               "globals,1,10,10,\"Cutoff, coarse\",1,1,enum\n"
               "globals,2,11,11,Level,,,\n");
    EXPECT_EQ (table ("krandavex_patch_settings").loadFileAsString(),
               "fileName,byteIdx,parameterId,parameterId,name,cTypeId,typeId,typeName\n"
               "patch,0,12,12,Decay,1,1,enum\n");
    EXPECT_TRUE (table ("krandavex_atrophy_settings").existsAsFile());

    for (const auto& name : DatabaseCsvConverter::getKem27TableNames())
        EXPECT_EQ (record (name), table (name).getFullPathName());
    EXPECT_EQ (outputFiles(), juce::StringArray ({ "krandavex_atrophy_settings.csv", "krandavex_global_settings.csv",
                                                   "krandavex_patch_settings.csv" }));
}

TEST_F (DatabaseCsvConverterTest, Kem27TitleListsSurviveCommasAndAreRecorded)
{
    ASSERT_TRUE (convertKem27 (makeDatabase (juce::String (kem27Schema) + titleLists)));

    const juce::StringArray expectedDestinations { "Filter, Cutoff", "Pitch" };
    const juce::StringArray expectedSources { "LFO 1", "" };
    EXPECT_EQ (destinations, expectedDestinations);
    EXPECT_EQ (sources, expectedSources);
    EXPECT_EQ (ModMatrixTitles::decode (settings.getString ("kem27_modDestinationTitles")), expectedDestinations);
    EXPECT_EQ (ModMatrixTitles::decode (settings.getString ("kem27_modSourceTitles")), expectedSources);
    EXPECT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, true));
}

TEST_F (DatabaseCsvConverterTest, Kem27EmptyOrMissingTitleListsStillCountAsComplete)
{
    const juce::String emptyDestinations = "CREATE TABLE mod_destinations (destinationId INTEGER, title TEXT);";
    destinations.add ("stale");
    sources.add ("stale");

    ASSERT_TRUE (convertKem27 (makeDatabase (kem27Schema + emptyDestinations)));

    EXPECT_TRUE (destinations.isEmpty());
    EXPECT_TRUE (sources.isEmpty());
    EXPECT_EQ (settings.getString ("kem27_modDestinationTitles"), "[]");
    EXPECT_EQ (settings.getString ("kem27_modSourceTitles"), "[]");
    EXPECT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, true));
}

TEST_F (DatabaseCsvConverterTest, GenericTablesAreCopiedCellByCell)
{
    ASSERT_TRUE (converter().convertGeneric (makeDatabase (genericSchema)));

    EXPECT_EQ (table ("krandavex_global_settings").loadFileAsString(), "name,def,ault\nTempo,120\nSwing,-5\n");
    EXPECT_EQ (table ("krandavex_patch_parameters").loadFileAsString(), "name,scale\nGlide,0.5\nRange,1.23457e+06\n");
    EXPECT_EQ (table ("krandavex_patch_settings").loadFileAsString(), "name,data\nWave,[BLOB DATA]\n");
    // A table without rows still gives its header and is recorded.
    EXPECT_EQ (table ("krandavex_patch_sequence_parameters").loadFileAsString(), "name\n");
    for (const auto& name : DatabaseCsvConverter::getGenericTableNames())
        EXPECT_EQ (record (name), table (name).getFullPathName());
    EXPECT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, false));
}

TEST_F (DatabaseCsvConverterTest, ReconversionReplacesEachTableAndLeavesNothingElse)
{
    ASSERT_TRUE (converter().convertGeneric (makeDatabase (genericSchema, "first.db")));
    const auto tableFiles = outputFiles();
    const auto second = makeDatabase (juce::String (genericSchema) + "INSERT INTO krandavex_atrophy_settings VALUES ('Rust');",
                                      "second.db");

    ASSERT_TRUE (converter().convertGeneric (second));
    EXPECT_EQ (table ("krandavex_atrophy_settings").loadFileAsString(), "name\nWear\nRust\n");
    EXPECT_EQ (outputFiles(), tableFiles);

    // A folder where a table belongs is neither replaced nor moved aside.
    ASSERT_TRUE (table ("krandavex_global_settings").deleteFile());
    ASSERT_TRUE (table ("krandavex_global_settings").getChildFile ("kept").create());
    EXPECT_FALSE (converter().convertGeneric (second));
    EXPECT_TRUE (table ("krandavex_global_settings").getChildFile ("kept").existsAsFile());
    auto withoutFolder = tableFiles;
    withoutFolder.removeString ("krandavex_global_settings.csv");
    EXPECT_EQ (outputFiles(), withoutFolder);
}

TEST_F (DatabaseCsvConverterTest, MissingTableStopsTheConversionAndLeavesNoFileAtItsPath)
{
    const juce::String withoutSequence = juce::String (genericSchema).replace (
        "CREATE TABLE krandavex_patch_sequence_parameters (name TEXT);", "");

    EXPECT_FALSE (converter().convertGeneric (makeDatabase (withoutSequence)));

    EXPECT_TRUE (table ("krandavex_global_settings").existsAsFile());
    EXPECT_EQ (record ("krandavex_patch_parameters"), table ("krandavex_patch_parameters").getFullPathName());
    EXPECT_EQ (record ("krandavex_patch_sequence_parameters"), UserSettings::noValue);
    EXPECT_EQ (outputFiles(), juce::StringArray ({ "krandavex_global_settings.csv", "krandavex_patch_parameters.csv" }));
    EXPECT_FALSE (DatabaseCsvConverter::areArtifactsPresent (settings, model, false));
}

TEST_F (DatabaseCsvConverterTest, QueryFailingMidwayKeepsTheOldTableAndItsRecord)
{
    ASSERT_TRUE (converter().convertGeneric (makeDatabase (genericSchema, "good.db")));
    const auto oldText = table ("krandavex_patch_parameters").loadFileAsString();

    // abs() of the smallest integer would raise an error at the second row; being a view, the
    // table is refused before it runs.
    const juce::String failing = juce::String (genericSchema).replace (
        "CREATE TABLE krandavex_patch_parameters (name TEXT, scale REAL);",
        "CREATE TABLE raw (name TEXT, scale REAL);"
        "CREATE VIEW krandavex_patch_parameters AS SELECT name, CASE WHEN name = 'Range' "
        "THEN abs(-9223372036854775807 - 1) ELSE scale END AS scale FROM raw;")
        .replace ("INSERT INTO krandavex_patch_parameters", "INSERT INTO raw");

    EXPECT_FALSE (converter().convertGeneric (makeDatabase (failing, "failing.db")));

    EXPECT_EQ (table ("krandavex_patch_parameters").loadFileAsString(), oldText);
    EXPECT_EQ (record ("krandavex_patch_parameters"), table ("krandavex_patch_parameters").getFullPathName());
    EXPECT_EQ (outputFiles().size(), 5) << outputFiles().joinIntoString (" ");
    EXPECT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, false));
}

TEST_F (DatabaseCsvConverterTest, EndlessViewsInPlaceOfTablesFailQuicklyAndKeepTheOldTables)
{
    using namespace std::chrono;
    const juce::String endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ";
    const struct
    {
        const char* what;
        bool kem27;
        juce::String good, bad;
    } cases[] {
        { "generic table", false, genericSchema, juce::String (genericSchema).replace (
              "CREATE TABLE krandavex_patch_settings (name TEXT, data BLOB);",
              "CREATE VIEW krandavex_patch_settings AS " + endless + "SELECT i AS name, zeroblob(1000) AS data FROM n;")
              .replace ("INSERT INTO krandavex_patch_settings VALUES ('Wave', x'0102');", "") },
        { "kem27 flash layout", true, juce::String (kem27Schema) + titleLists, juce::String (kem27Schema).replace (
              "CREATE TABLE flash_layout (fileName TEXT, byteIdx INTEGER, parameterId INTEGER);",
              "CREATE VIEW flash_layout AS " + endless + "SELECT 'globals' AS fileName, i AS byteIdx, 10 AS parameterId FROM n;")
              .upToFirstOccurrenceOf ("INSERT INTO flash_layout", false, false) + titleLists },
        { "kem27 titles", true, juce::String (kem27Schema) + titleLists, juce::String (kem27Schema) + juce::String (titleLists).replace (
              "CREATE TABLE mod_sources (modulationSourceId INTEGER, title TEXT);",
              "CREATE VIEW mod_sources AS " + endless + "SELECT i AS modulationSourceId, 'x' AS title FROM n;")
              .replace ("INSERT INTO mod_sources VALUES (1, 'LFO 1'), (2, NULL);", "") },
    };

    for (const auto& c : cases)
    {
        const auto convert = [&] (const juce::File& database)
        {
            return c.kem27 ? convertKem27 (database) : converter().convertGeneric (database);
        };
        ASSERT_TRUE (convert (makeDatabase (c.good, juce::String ("good-") + c.what + ".db"))) << c.what;
        juce::StringArray oldTexts;
        for (const auto& name : c.kem27 ? DatabaseCsvConverter::getKem27TableNames() : DatabaseCsvConverter::getGenericTableNames())
            oldTexts.add (table (name).loadFileAsString());

        const auto start = steady_clock::now();
        const bool converted = convert (makeDatabase (c.bad, juce::String ("bad-") + c.what + ".db"));
        EXPECT_LT (steady_clock::now() - start, seconds (2)) << c.what;

        juce::StringArray texts;
        for (const auto& name : c.kem27 ? DatabaseCsvConverter::getKem27TableNames() : DatabaseCsvConverter::getGenericTableNames())
            texts.add (table (name).loadFileAsString());
        if (juce::String (c.what) == "kem27 titles")
        {
            // The tables are fine; the view counts as a missing list.
            EXPECT_TRUE (converted);
            EXPECT_TRUE (sources.isEmpty());
            EXPECT_EQ (settings.getString ("kem27_modSourceTitles"), "[]");
            continue;
        }
        EXPECT_FALSE (converted) << c.what;
        EXPECT_EQ (texts, oldTexts) << c.what;
        EXPECT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, c.kem27)) << c.what;
    }
}

TEST_F (DatabaseCsvConverterTest, ConversionPastItsLimitsFailsAndKeepsTheOldTable)
{
    ASSERT_TRUE (converter().convertGeneric (makeDatabase (genericSchema, "good.db")));
    const auto oldText = table ("krandavex_patch_parameters").loadFileAsString();

    // A real table of 2,000 rows of about 40 bytes each.
    const auto large = makeDatabase (juce::String (genericSchema)
        + "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO krandavex_patch_parameters SELECT printf('parameter number %05d', i), i * 0.5 FROM n;", "large.db");

    using namespace std::chrono;
    const DatabaseCsvConverter::Limits defaults = DatabaseCsvConverter::defaultLimits;
    const struct { const char* what; DatabaseCsvConverter::Limits limits; bool converts; } cases[] {
        { "defaults", defaults, true },
        { "row cap", { defaults.timeBudget, 1000, defaults.maxBytes }, false },
        { "byte cap", { defaults.timeBudget, defaults.maxRows, 40000 }, false },
        { "time budget", { milliseconds (0), defaults.maxRows, defaults.maxBytes }, false },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (converter().convertGeneric (temp.file ("good.db")));
        auto limited = converter();
        limited.setLimits (c.limits);
        EXPECT_EQ (limited.convertGeneric (large), c.converts) << c.what;
        EXPECT_EQ (table ("krandavex_patch_parameters").loadFileAsString() == oldText, ! c.converts) << c.what;
        EXPECT_EQ (record ("krandavex_patch_parameters"), table ("krandavex_patch_parameters").getFullPathName());
        EXPECT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, false)) << c.what;
    }
}

TEST_F (DatabaseCsvConverterTest, UnusableDatabaseFilesGiveFalseAndWriteNothing)
{
    const auto notADatabase = temp.write ("text.db", "just some text, not a database\n");
    const auto missing = temp.file ("missing.db");
    const auto folder = temp.file ("folder.db");
    folder.createDirectory();

    for (const auto& database : { notADatabase, missing, folder, juce::File() })
    {
        EXPECT_FALSE (converter().convertGeneric (database)) << database.getFullPathName();
        EXPECT_FALSE (convertKem27 (database)) << database.getFullPathName();
    }

    EXPECT_FALSE (missing.exists());
    EXPECT_EQ (notADatabase.loadFileAsString(), "just some text, not a database\n");
    EXPECT_TRUE (outputFiles().isEmpty());
    EXPECT_FALSE (DatabaseCsvConverter::areArtifactsPresent (settings, model, true));
}

TEST_F (DatabaseCsvConverterTest, DatabaseIsOpenedReadOnly)
{
    const auto database = makeDatabase (genericSchema);
    const auto before = database.getLastModificationTime();
    juce::MemoryBlock bytesBefore;
    database.loadFileAsData (bytesBefore);

    ASSERT_TRUE (converter().convertGeneric (database));

    juce::MemoryBlock bytesAfter;
    database.loadFileAsData (bytesAfter);
    EXPECT_EQ (bytesBefore, bytesAfter);
    EXPECT_EQ (database.getLastModificationTime(), before);
}

TEST_F (DatabaseCsvConverterTest, EmptyCloudModelConvertsNothing)
{
    DatabaseCsvConverter noModel (settings, {}, outputFolder());
    EXPECT_FALSE (noModel.convertGeneric (makeDatabase (genericSchema)));
    EXPECT_FALSE (outputFolder().exists());
    EXPECT_FALSE (DatabaseCsvConverter::areArtifactsPresent (settings, {}, false));
}

TEST_F (DatabaseCsvConverterTest, ArtifactsAreIncompleteWhenAFileOrARecordIsMissing)
{
    ASSERT_TRUE (convertKem27 (makeDatabase (juce::String (kem27Schema) + titleLists)));
    ASSERT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, true));

    struct Case
    {
        const char* what;
        std::function<void()> damage;
    };
    const auto patch = table ("krandavex_patch_settings");
    const Case cases[] {
        { "table file deleted", [&] { patch.deleteFile(); } },
        { "table file emptied", [&] { patch.replaceWithText (""); } },
        { "record names a folder", [&] { settings.saveString ("kem27_krandavex_patch_settings", outputFolder().getFullPathName()); } },
        { "record is relative", [&] { settings.saveString ("kem27_krandavex_patch_settings", "patch.csv"); } },
        { "record is empty", [&] { settings.saveString ("kem27_krandavex_patch_settings", ""); } },
        { "source titles never recorded", [&] { settings.saveString ("kem27_modSourceTitles", UserSettings::noValue); } },
        { "destination titles empty text", [&] { settings.saveString ("kem27_modDestinationTitles", ""); } },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (convertKem27 (temp.file ("device.db")));
        c.damage();
        EXPECT_FALSE (DatabaseCsvConverter::areArtifactsPresent (settings, model, true)) << c.what;
    }

    // Titles stored by older versions as comma-joined text still count.
    ASSERT_TRUE (convertKem27 (temp.file ("device.db")));
    settings.saveString ("kem27_modSourceTitles", "LFO 1,LFO 2");
    EXPECT_TRUE (DatabaseCsvConverter::areArtifactsPresent (settings, model, true));
    // The generic check does not look at titles.
    EXPECT_FALSE (DatabaseCsvConverter::areArtifactsPresent (settings, model, false));
}

//==============================================================================
class CoreDatabaseConversionTest : public CoreFixture
{
};

TEST_F (CoreDatabaseConversionTest, ConvertsIntoTheCurrentModelsDataFolder)
{
    writeModel ("kem27", R"({"devices":[{"devicename":"Kem 27","cloudmodel":"kem27"}],"functions":[{"name":"General"}]})");
    load();
    core->currentDeviceName = "Kem 27";

    const auto folder = core->getConversionFolder ("kem27");
    EXPECT_EQ (folder, PlatformPaths::getApplicationDataFolder().getChildFile ("Voxmaranth/kem27"));
    folder.deleteRecursively();

    const auto database = temp.file ("kem27.db");
    sqlite3* handle = nullptr;
    ASSERT_EQ (sqlite3_open (database.getFullPathName().toRawUTF8(), &handle), SQLITE_OK);
    ASSERT_EQ (sqlite3_exec (handle, (juce::String (kem27Schema) + titleLists).toRawUTF8(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close (handle);

    EXPECT_FALSE (core->areDatabaseCsvArtifactsPresent ("kem27", true));
    ASSERT_TRUE (core->parseDatabaseKEM27 (database.getFullPathName()));

    EXPECT_EQ (core->getStringFromAppProperties ("kem27_krandavex_global_settings"),
               folder.getChildFile ("krandavex_global_settings.csv").getFullPathName());
    EXPECT_EQ (core->modDestinationTitles, juce::StringArray ({ "Filter, Cutoff", "Pitch" }));
    EXPECT_TRUE (core->areDatabaseCsvArtifactsPresent ("kem27", true));
    // The same file holds no generic tables, and a relative path is no database.
    EXPECT_FALSE (core->parseDatabaseQVLO (database.getFullPathName()));
    EXPECT_FALSE (core->parseDatabaseKEM27 ("kem27.db"));
    folder.deleteRecursively();
}
