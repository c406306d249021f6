#pragma once

#include <juce_core/juce_core.h>

namespace Zandorvik::Tool
{
/** The lines of a definition table file; empty when the file is missing, a folder or unreadable. */
juce::StringArray readCSV (const juce::File& file);

/** Splits table text into lines at LF, CRLF or a lone CR. A line end inside a quoted cell
    belongs to the cell when its closing quote follows; a quote that never closes affects only
    the rest of its line. Text after the last line end is one more line; empty text has none. */
juce::StringArray splitCSVLines (const juce::String& text);

/** The cells of one line: split at commas outside double quotes, then unquoted. */
juce::StringArray parseCSVRow (const juce::String& line);

/** The generic reader: appends group nodes and items to the tree and the "def" values to the
    value table (neither is cleared), then sub-groups every group node of the tree. */
void parseCSVFile (const juce::StringArray& lines, int numLines, const juce::String& tag,
                   juce::Array<juce::var>& tree, juce::Array<juce::var>& values);

/** Files the item into every group node of that name, or into a new node at the end of the tree. */
void insertIntoGroup (juce::Array<juce::var>& tree, const juce::String& groupName,
                      juce::DynamicObject& item, const juce::String& tag);

/** Gathers a group node's items into sub-group nodes by their "subGroup" and puts items first,
    then the sub-groups by name. */
void insertIntoSubGroup (juce::var& groupNode);
} // namespace Zandorvik::Tool
