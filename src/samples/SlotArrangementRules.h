#pragma once

#include <juce_core/juce_core.h>

/** The rules of the slot arrangement: what its three lists show, which slots a drop assigns,
    and how a bank name and a dropped sample are written into the bank table.

    The tables chain: a bank entry holds an index into the sample infos, a slot holds an index
    into the bank entries. */
namespace SlotArrangementRules
{
using Bytes = juce::Array<juce::uint8>;

constexpr int bankNameLength = 16;

/** The "name" of sample info `index`; empty when the index or the entry is not valid. */
juce::String sampleNameAt (const juce::Array<juce::var>& sampleInfos, int index);

/** A row of the sample list: "3:KICK" (only "3:" when the entry is not an object). */
juce::String sampleText (int row, const juce::Array<juce::var>& sampleInfos);
/** A row of the bank list: "007 : KICK", "---" for an empty name; entry 0 is always "000 : 0FF". */
juce::String bankEntryText (int row, const juce::Array<juce::var>& sampleInfos, const juce::Array<int>& bankEntries);
/** The slot's name followed by ":". */
juce::String slotText (int row, const juce::StringArray& slotNames);
/** The name of the sample a slot plays, through its bank entry; empty when a link is missing. */
juce::String slotSampleText (int row, const juce::Array<juce::var>& sampleInfos, const juce::Array<int>& slotEntries,
                             const juce::Array<int>& bankEntries);

/** The slots a bank entry dropped on `slot` is assigned to, ascending: on the model 00 01 28
    the hats, the toms and the congas go together; elsewhere the slot alone. */
juce::Array<int> slotsForDrop (const juce::Array<int>& modelId, int slot);

/** The bank name as the editor keeps it: printable 7-bit characters, at most 16. */
juce::String bankNameForEditor (const juce::String& typed);
/** The name padded with blanks to 16 characters. */
juce::String paddedBankName (const juce::String& name);
/** Writes the 16 characters of a padded name into the last 16 bytes of the bank table
    (positions before its start are skipped). */
void writeBankName (Bytes& bankData, const juce::String& padded);

/** 16 bytes per slot record when the function type is 1, else 14. */
int recordSize (int functionType);
/** Makes bank entry `entry` use sample `sample`: the table value and its two bytes after the
    slot records (low byte first). False, changing nothing, when the entry, the sample or the
    bytes lie outside their lists. */
bool assignSampleToBankEntry (Bytes& bankData, juce::Array<int>& bankSampleTable, int entry, int sample,
                              int sampleCount, int functionType, int slotCount);
} // namespace SlotArrangementRules
