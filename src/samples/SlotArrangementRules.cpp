/*
 * Builds the texts of the three lists and carries edits into the bank table. Lookups go from slot
 * to bank entry to sample info, and a link outside its list gives an empty text, not an invalid
 * access. Nothing is kept between calls: the two writers change the arrays the caller passes in,
 * so the caller owns the tables and any sending of them.
 */
#include "samples/SlotArrangementRules.h"

#include "devices/ToolSysex.h"

namespace SlotArrangementRules
{
namespace
{
/** Slot groups of the model 00 01 28: the hats, the toms and the congas. */
const juce::Array<int> groupsOf0128[] = { { 3, 4 }, { 5, 6, 7 }, { 12, 13 } };

bool isModel0128 (const juce::Array<int>& modelId)
{
    return modelId.size() >= 3 && modelId[0] == 0x00 && modelId[1] == 0x01 && modelId[2] == 0x28;
}
} // namespace

juce::String sampleNameAt (const juce::Array<juce::var>& sampleInfos, int index)
{
    if (! juce::isPositiveAndBelow (index, sampleInfos.size()) || ! sampleInfos.getReference (index).isObject())
        return {};
    return sampleInfos.getReference (index)["name"].toString();
}

juce::String sampleText (int row, const juce::Array<juce::var>& sampleInfos)
{
    return juce::String (row) + ":" + sampleNameAt (sampleInfos, row);
}

juce::String bankEntryText (int row, const juce::Array<juce::var>& sampleInfos, const juce::Array<int>& bankEntries)
{
    if (row == 0)
        return "000 : 0FF";
    auto name = juce::isPositiveAndBelow (row, bankEntries.size()) ? sampleNameAt (sampleInfos, bankEntries[row])
                                                                   : juce::String();
    if (name.isEmpty())
        name = "---";
    // Two zeros go in front and the last three characters stay: row 7 gives "007", row 12 goes
    // through "0012" to "012".
    return ("00" + juce::String (row)).getLastCharacters (3) + " : " + name;
}

juce::String slotText (int row, const juce::StringArray& slotNames)
{
    return slotNames[row] + ":";
}

juce::String slotSampleText (int row, const juce::Array<juce::var>& sampleInfos, const juce::Array<int>& slotEntries,
                             const juce::Array<int>& bankEntries)
{
    if (! juce::isPositiveAndBelow (row, slotEntries.size()))
        return {};
    const int entry = slotEntries[row];
    if (! juce::isPositiveAndBelow (entry, bankEntries.size()))
        return {};
    return sampleNameAt (sampleInfos, bankEntries[entry]);
}

juce::Array<int> slotsForDrop (const juce::Array<int>& modelId, int slot)
{
    // The groups share no slot, so the first match is the sole one. On this model slot 6 returns
    // 5, 6 and 7; slot 8 falls through to itself.
    if (isModel0128 (modelId))
        for (const auto& group : groupsOf0128)
            if (group.contains (slot))
                return group;
    return { slot };
}

juce::String bankNameForEditor (const juce::String& typed)
{
    return Zandorvik::Tool::printableSysexText (typed, bankNameLength);
}

juce::String paddedBankName (const juce::String& name)
{
    return name.substring (0, bankNameLength).paddedRight (' ', bankNameLength);
}

void writeBankName (Bytes& bankData, const juce::String& padded)
{
    // The name takes the table's tail. With a table of 10 bytes start is -6, so characters 0 to 5
    // are skipped and 6 to 15 land in bytes 0 to 9. The text must hold 16 characters, as
    // paddedBankName returns it.
    const int start = bankData.size() - bankNameLength;
    for (int i = 0; i < bankNameLength; ++i)
        if (start + i >= 0)
            bankData.set (start + i, (juce::uint8) padded[i]);
}

int recordSize (int functionType)
{
    return functionType == 1 ? 16 : 14;
}

bool assignSampleToBankEntry (Bytes& bankData, juce::Array<int>& bankSampleTable, int entry, int sample,
                              int sampleCount, int functionType, int slotCount)
{
    // Entries are two bytes each, directly after the slot records: with function type 1, 32 slots
    // and entry 5 the position is 16 * 32 + 10 = 522.
    const int position = recordSize (functionType) * slotCount + 2 * entry;
    if (! juce::isPositiveAndBelow (entry, bankSampleTable.size()) || ! juce::isPositiveAndBelow (sample, sampleCount)
        || ! juce::isPositiveAndBelow (position + 1, bankData.size()))
        return false;
    // The checks come before the first write, so the decoded table and the raw bytes change
    // together or not at all. Sample 0x0123 is stored as 23 01.
    bankSampleTable.set (entry, sample);
    bankData.set (position, (juce::uint8) (sample & 0xFF));
    bankData.set (position + 1, (juce::uint8) ((sample >> 8) & 0xFF));
    return true;
}
} // namespace SlotArrangementRules
