#pragma once

#include <string>
#include <string_view>

struct sqlite3_stmt;

/** The CSV form of a converted database table: one header line of raw column names, then one
    line per row. Every line ends with a line feed and no carriage return is ever written. */
namespace Zandorvik::Tool
{
/** Appends one cell: between double quotes, with inner quotes doubled, when it holds a comma,
    a double quote or a line feed. Carriage returns are dropped. */
void appendCsvCell (std::string& out, std::string_view text);

/** Appends the column names of the statement, unquoted, and the line feed. */
void appendCsvHeader (std::string& out, sqlite3_stmt* statement);

/** Appends the statement's current row and the line feed; each cell follows its value type. */
void appendCsvRow (std::string& out, sqlite3_stmt* statement);

/** Appends a real number in the C locale's general form with six significant digits. */
void appendCsvReal (std::string& out, double value);
} // namespace Zandorvik::Tool
