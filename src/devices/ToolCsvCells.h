#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

// Cell conversions and group filing shared by the definition-table readers.
namespace Zandorvik::Tool
{
namespace CsvKey
{
inline const juce::Identifier name { "name" };
inline const juce::Identifier type { "type" };
inline const juce::Identifier tag { "tag" };
inline const juce::Identifier value { "value" };
inline const juce::Identifier subGroup { "subGroup" };
inline const juce::Identifier index { "index" };
inline const juce::Identifier title { "title" };
inline const juce::Identifier min { "min" };
inline const juce::Identifier max { "max" };
inline const juce::Identifier enumeration { "enumeration" };
} // namespace CsvKey

/** The leading whole number of a text: leading white space and one sign allowed, reading stops
    at the first non-digit, 0 without digits; saturates at the limits of int. */
int readWholeNumber (const juce::String& text);

/** The pieces of a comma-separated text, untrimmed and empty ones kept ("9,,3" has three);
    nothing for an empty text. */
juce::StringArray commaPieces (const juce::String& text);

/** Option texts of a cell: the removed characters dropped, the rest split at every comma
    (empty pieces kept, nothing trimmed); an empty rest gives an empty array. */
juce::var splitOptionTexts (const juce::String& cell, const char* removedCharacters);

/** The definition-table readers that choose a control kind by the "valueType" cell. */
enum class ValueTypeReader { generic, kem27 };

/** The control kind that reader gives a "valueType" cell (exact, case-sensitive); nullptr when
    it gives that text none. */
const char* controlKindForValueType (const juce::String& valueType, ValueTypeReader reader);

/** The number of lines a reader may use: the requested number kept within the list. */
int usableLineCount (const juce::StringArray& lines, int numLines);

/** The "value" arrays of a tree's group nodes by group name, so filing an item needs no scan. */
using GroupLookup = std::unordered_map<juce::String, juce::Array<juce::var>>;

GroupLookup makeGroupLookup (const juce::Array<juce::var>& tree);

/** Files the item as insertIntoGroup does, keeping the lookup up to date. */
void fileIntoGroup (juce::Array<juce::var>& tree, GroupLookup& groups, const juce::String& groupName,
                    juce::DynamicObject& item, const juce::String& tag);
} // namespace Zandorvik::Tool
