#include "devices/ToolCsvWriter.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdint>

namespace Zandorvik::Tool
{
namespace
{
constexpr std::string_view blobCell { "[BLOB DATA]" };
constexpr std::string_view unknownCell { "?" };

void appendWithoutCarriageReturns (std::string& out, std::string_view text)
{
    for (auto c : text)
        if (c != '\r')
            out += c;
}

void appendInteger (std::string& out, sqlite3_int64 value)
{
    char digits[24];
    const auto end = std::to_chars (digits, digits + sizeof (digits), (std::int64_t) value).ptr;
    out.append (digits, (size_t) (end - digits));
}

std::string_view columnText (sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*> (sqlite3_column_text (statement, column));
    if (text == nullptr)
        return {};
    return { text, (size_t) sqlite3_column_bytes (statement, column) };
}

void appendValue (std::string& out, sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type (statement, column))
    {
        case SQLITE_INTEGER: appendInteger (out, sqlite3_column_int64 (statement, column)); break;
        case SQLITE_FLOAT:   appendCsvReal (out, sqlite3_column_double (statement, column)); break;
        case SQLITE_TEXT:    appendCsvCell (out, columnText (statement, column)); break;
        case SQLITE_BLOB:    out.append (blobCell); break;
        case SQLITE_NULL:    break;
        default:             out.append (unknownCell); break;
    }
}
} // namespace

void appendCsvCell (std::string& out, std::string_view text)
{
    bool quoted = false, hasCarriageReturn = false;
    for (auto c : text)
    {
        quoted |= c == ',' || c == '"' || c == '\n';
        hasCarriageReturn |= c == '\r';
    }

    if (! quoted)
    {
        if (hasCarriageReturn)
            appendWithoutCarriageReturns (out, text);
        else
            out.append (text);
        return;
    }

    out += '"';
    for (auto c : text)
    {
        if (c == '\r')
            continue;
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendCsvHeader (std::string& out, sqlite3_stmt* statement)
{
    const int columns = sqlite3_column_count (statement);
    for (int column = 0; column < columns; ++column)
    {
        if (column > 0)
            out += ',';
        if (const auto* name = sqlite3_column_name (statement, column))
            appendWithoutCarriageReturns (out, name);
    }
    out += '\n';
}

void appendCsvRow (std::string& out, sqlite3_stmt* statement)
{
    const int columns = sqlite3_column_count (statement);
    for (int column = 0; column < columns; ++column)
    {
        if (column > 0)
            out += ',';
        appendValue (out, statement, column);
    }
    out += '\n';
}

void appendCsvReal (std::string& out, double value)
{
    // to_chars writes as printf's %g does in the "C" locale, whatever the process locale is.
    char digits[32];
    const auto end = std::to_chars (digits, digits + sizeof (digits), value, std::chars_format::general, 6).ptr;
    out.append (digits, (size_t) (end - digits));
}
} // namespace Zandorvik::Tool
