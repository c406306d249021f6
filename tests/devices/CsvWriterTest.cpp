#include <gtest/gtest.h>

#include <sqlite3.h>

#include "devices/ToolCsv.h"
#include "devices/ToolCsvWriter.h"
#include "support/TempFolder.h"

namespace
{
/** The CSV text (header and rows) of a query on an empty in-memory database. */
std::string csvOf (const std::string& query)
{
    sqlite3* database = nullptr;
    sqlite3_open (":memory:", &database);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ (sqlite3_prepare_v2 (database, query.c_str(), -1, &statement, nullptr), SQLITE_OK) << query;

    std::string text;
    Zandorvik::Tool::appendCsvHeader (text, statement);
    while (sqlite3_step (statement) == SQLITE_ROW)
        Zandorvik::Tool::appendCsvRow (text, statement);
    sqlite3_finalize (statement);
    sqlite3_close (database);
    return text;
}

/** The first row's text of a one-column query, without its line feed. */
std::string cellOf (const std::string& expression)
{
    const auto text = csvOf ("SELECT " + expression + " AS c");
    const auto rowStart = text.find ('\n') + 1;
    return text.substr (rowStart, text.size() - rowStart - 1);
}
} // namespace

TEST (CsvWriterTest, CellTextFollowsTheValueType)
{
    const struct
    {
        const char* expression;
        const char* cell;
    } cases[] {
        { "'plain'", "plain" },
        { "''", "" },
        { "'ab,c'", "\"ab,c\"" },
        { "'a\"b'", "\"a\"\"b\"" },
        { "'a' || char(10) || 'b'", "\"a\nb\"" },
        { "'a' || char(13) || 'b'", "ab" },
        { "'x,' || char(13) || char(10) || '\"'", "\"x,\n\"\"\"" },
        { "NULL", "" },
        { "x'00ff'", "[BLOB DATA]" },
        { "-5", "-5" },
        { "9223372036854775807", "9223372036854775807" },
        { "2.0", "2" },
        { "0.5", "0.5" },
        { "-0.25", "-0.25" },
        { "1234567.0", "1.23457e+06" },
        { "0.0001", "0.0001" },
        { "0.00001", "1e-05" },
        { "1e999", "inf" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (cellOf (c.expression), c.cell) << c.expression;
}

TEST (CsvWriterTest, HeaderIsRawAndEveryLineEndsWithALineFeed)
{
    EXPECT_EQ (csvOf ("SELECT 1 AS \"a,b\", NULL AS \"c\rd\", 'e' AS f UNION ALL SELECT 2, 3, NULL"),
               "a,b,cd,f\n1,,e\n2,3,\n");
    EXPECT_EQ (csvOf ("SELECT 1 AS only WHERE 0"), "only\n");
}

TEST (CsvWriterTest, ReaderGivesBackTheWrittenCells)
{
    TempFolder temp;
    const auto text = csvOf ("SELECT 'name' AS name, 'a,b \"c\"' || char(10) || 'd' AS tricky, 7 AS n "
                             "UNION ALL SELECT 'next', 'plain', 8");
    const auto file = temp.file ("table.csv");
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

    // The line end of the last row is followed by the reader's empty last line.
    const auto lines = Zandorvik::Tool::readCSV (file);
    ASSERT_EQ (lines.size(), 4);
    EXPECT_EQ (lines[3], "");
    EXPECT_EQ (Zandorvik::Tool::parseCSVRow (lines[0]), juce::StringArray ({ "name", "tricky", "n" }));
    EXPECT_EQ (Zandorvik::Tool::parseCSVRow (lines[1]), juce::StringArray ({ "name", "a,b \"c\"\nd", "7" }));
    EXPECT_EQ (Zandorvik::Tool::parseCSVRow (lines[2]), juce::StringArray ({ "next", "plain", "8" }));
}
