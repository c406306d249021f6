#pragma once

#include "settings/RowFamily.h"

/** The recall-memory grid (type 46): memories "A" to "T", each with four patch numbers 1 to 20.
    The patch of memory r, column c is byte 8r + 2c of the general controller's recall block
    (the number minus 1); its list carries that byte position + 1 as its component identifier. */
class RecallMemoryRows : public RowFamily
{
public:
    void buildFromDefinition (SettingRow& row) override;
    void updateFromTable (SettingRow& row, juce::Array<juce::var>& table) override;

    static constexpr int memoryCount = 20;
    static constexpr int columnCount = 4;
    static constexpr int bytesPerMemory = 8;
    static constexpr int patchCount = 20;
    /** Two header lines and one line per memory. */
    static constexpr int lineCount = memoryCount + 2;
    static constexpr int cellHeight = 30;
    static constexpr int cellMargin = 1;
    static constexpr int lineMargin = 2;
    /** Every line with its margins, and the cells' own margins above the first and below the last. */
    static constexpr int rowHeight = lineCount * (cellHeight + 2 * lineMargin) + 2 * cellMargin;

    static constexpr int bytePosition (int memory, int column) { return memory * bytesPerMemory + 2 * column; }

private:
    static void initializeToCSVRecallMemory (SettingRow& row);
    static juce::FlexBox& addLine (SettingRow& row);
    static void addLabel (SettingRow& row, juce::FlexBox& line, const juce::String& text);
    static void addPatchList (SettingRow& row, juce::FlexBox& line, int position);
    /** Stores the list's choice at its byte position and sends the block. */
    static void storeChoice (juce::ComboBox& list, int position);
};
