#pragma once

#include "settings/RowFamily.h"

/** Text rows of a definition table:
    47 "csv_text" (on the KEM 350 the current preset's name, written on Return),
    48 "csvtwochar" (two ASCII characters in one value entry),
    49 "csv16char" (sixteen ASCII characters in eight consecutive value entries).
    Also what every other text field of the row does on Return and on losing the focus. */
class CsvTextRows : public RowFamily
{
public:
    void buildFromDefinition (SettingRow& row) override;
    void textEditorTextChanged (SettingRow& row, juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (SettingRow& row, juce::TextEditor& editor) override;
    void textEditorFocusLost (SettingRow& row, juce::TextEditor& editor) override;
    void updateFromTable (SettingRow& row, juce::Array<juce::var>& table) override;

    /** Two 7-bit characters in one entry: the first in bits 0 to 6, the second in bits 7 to 13. */
    static int packTwoChars (juce::juce_wchar first, juce::juce_wchar second);
    /** The characters of an entry, a code of 0 giving none. */
    static juce::String unpackTwoChars (int value);
    /** The characters of text with codes up to 127, at most limit of them. */
    static juce::String asciiPrefix (const juce::String& text, int limit);

private:
    static void initializeToCSVText (SettingRow& row);
    static void initializeToCSVTwoChar (SettingRow& row);
    static void initializeToCSV16Char (SettingRow& row);
    /** Types 48 and 49: a described title, a single-line editor, and the stored text at once. */
    static void buildCharacterRow (SettingRow& row, int editorWidth);
    static void addEditor (SettingRow& row, int width);
    /** The Return action of a csv_text row. */
    static void renamePreset (SettingRow& row);

    /** Commits a csvtwochar or csv16char editor; false for any other editor. */
    static bool commit (SettingRow& row, juce::TextEditor& editor);
    static void commitCsvTwoCharFromEditor (SettingRow& row);
    static void commitCsv16CharFromEditor (SettingRow& row);

    static void refreshPresetName (SettingRow& row);
    static void refreshTwoChar (SettingRow& row);
    static void refresh16Char (SettingRow& row, const juce::Array<juce::var>& table);
};
