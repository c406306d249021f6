/*
 * Checks the rules behind a list of samples, a 128-entry bank table and a row of slots, with plain
 * arrays and no user interface. Text lookups go through the tables in turn: a slot holds a bank
 * entry, the entry holds a sample number, and the number picks a name from the infos. The later
 * tests cover which slots a drop affects and how names and table entries are written into raw bank
 * bytes. Out-of-range input is part of the expectations: lookups give placeholder or empty text,
 * and rejected writes leave the bytes as they were.
 */
#include <gtest/gtest.h>

#include "samples/SlotArrangementRules.h"

namespace
{
juce::Array<juce::var> infosNamed (std::initializer_list<const char*> names)
{
    juce::Array<juce::var> infos;
    for (auto* name : names)
    {
        // The raw pointer needs no delete, because the var made from it below shares ownership
        // through the object's reference count.
        auto* info = new juce::DynamicObject();
        info->setProperty ("name", juce::String (name));
        infos.add (juce::var (info));
    }
    return infos;
}
} // namespace

TEST (SlotArrangementRules, ListTextsFollowTheChainOfTables)
{
    const auto infos = infosNamed ({ "ZERO", "KICK", "", "SNARE" });
    juce::Array<int> bank;
    for (int i = 0; i < 128; ++i)
        bank.add (i % 4);
    bank.set (45, 9); // beyond the sample infos

    EXPECT_EQ (SlotArrangementRules::sampleText (1, infos), "1:KICK");
    EXPECT_EQ (SlotArrangementRules::sampleText (7, infos), "7:");

    // Entry i holds sample i % 4, so row 7 leads to sample 3, SNARE. Sample 0 reads "0FF" although
    // its info has a name. An empty name (row 2), a sample beyond the infos (row 45) and a row
    // beyond the table (128) end in the same dashes.
    const struct { int row; const char* text; } entries[] = {
        { 0, "000 : 0FF" }, { 1, "001 : KICK" }, { 2, "002 : ---" }, { 7, "007 : SNARE" },
        { 45, "045 : ---" }, { 127, "127 : SNARE" }, { 128, "128 : ---" },
    };
    for (const auto& c : entries)
        EXPECT_EQ (SlotArrangementRules::bankEntryText (c.row, infos, bank), juce::String (c.text)) << c.row;

    const juce::StringArray slotNames { "BASS", "SNARE" };
    const juce::Array<int> slots { 1, 3, 200 };
    EXPECT_EQ (SlotArrangementRules::slotText (1, slotNames), "SNARE:");
    EXPECT_EQ (SlotArrangementRules::slotText (2, slotNames), ":");
    // Row 0 goes from slot value 1 to bank entry 1 to sample 1, KICK. Row 2 holds 200, which lies
    // outside the 128 entries, and rows 3 and -1 lie outside the slots; these give empty text, not
    // dashes.
    const struct { int row; const char* name; } slotCases[] = { { 0, "KICK" }, { 1, "SNARE" }, { 2, "" }, { 3, "" }, { -1, "" } };
    for (const auto& c : slotCases)
        EXPECT_EQ (SlotArrangementRules::slotSampleText (c.row, infos, slots, bank), juce::String (c.name)) << c.row;
}

TEST (SlotArrangementRules, TheHatsTomsAndCongasOfOneModelGoTogether)
{
    // The first two lists differ just in their third byte, which decides whether slots are
    // grouped. The two-byte list ends in the grouping value but has no third byte, so slot 6 stays
    // alone.
    const juce::Array<int> grouped { 0x00, 0x01, 0x28 }, single { 0x00, 0x01, 0x53 }, shortId { 0x01, 0x28 };
    const struct { int slot; juce::Array<int> slots; } cases[] = {
        { 3, { 3, 4 } }, { 4, { 3, 4 } }, { 5, { 5, 6, 7 } }, { 6, { 5, 6, 7 } }, { 7, { 5, 6, 7 } },
        { 12, { 12, 13 } }, { 13, { 12, 13 } }, { 2, { 2 } }, { 8, { 8 } }, { 15, { 15 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (SlotArrangementRules::slotsForDrop (grouped, c.slot), c.slots) << c.slot;
        EXPECT_EQ (SlotArrangementRules::slotsForDrop (single, c.slot), juce::Array<int> { c.slot });
    }
    EXPECT_EQ (SlotArrangementRules::slotsForDrop (shortId, 6), juce::Array<int> { 6 });
}

TEST (SlotArrangementRules, BankNamesAreCutPaddedAndWrittenAtTheEnd)
{
    // Twenty characters are cut to sixteen. In the next check the accented letter is dropped and
    // not replaced, so the name gets one character shorter.
    EXPECT_EQ (SlotArrangementRules::bankNameForEditor ("Twenty characters!!!"), "Twenty character");
    EXPECT_EQ (SlotArrangementRules::bankNameForEditor (juce::String::fromUTF8 ("Caf\xc3\xa9 Kit")), "Caf Kit")
        << "only characters the instrument can show travel";
    EXPECT_EQ (SlotArrangementRules::paddedBankName ("Kit"), "Kit             ");
    EXPECT_EQ (SlotArrangementRules::paddedBankName ("Sixteen chars..."), "Sixteen chars...");

    SlotArrangementRules::Bytes bank;
    // The name fills the last 16 bytes: in 20 bytes it starts at position 4, and byte 3 must stay
    // untouched.
    bank.insertMultiple (0, 0, 20);
    SlotArrangementRules::writeBankName (bank, SlotArrangementRules::paddedBankName ("Kit"));
    EXPECT_EQ (bank[3], 0);
    EXPECT_EQ (bank[4], 'K');
    EXPECT_EQ (bank[6], 't');
    EXPECT_EQ (bank[19], ' ');

    SlotArrangementRules::Bytes tiny;
    tiny.insertMultiple (0, 0, 4);
    SlotArrangementRules::writeBankName (tiny, SlotArrangementRules::paddedBankName ("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ (tiny, (SlotArrangementRules::Bytes { 'M', 'N', 'O', 'P' })) << "positions before the table are skipped";
}

TEST (SlotArrangementRules, ADroppedSampleIsWrittenLittleEndianAfterTheSlotRecords)
{
    // The position is slotCount * recordSize + 2 * entry. Type 1 has 16-byte records, so entry 5
    // lands at 16 * 16 + 10 = 266; type 0 gives 12 * 14 + 10 = 178.
    const struct { int functionType, slotCount, entry, sample, sampleCount; bool written; int position; } cases[] = {
        { 1, 16, 0, 3, 4, true, 256 },        // entry 0 changes too
        { 1, 16, 5, 0x123, 0x200, true, 266 },
        { 0, 12, 5, 2, 4, true, 178 },        // 14-byte records
        { 1, 16, 5, 4, 4, false, 0 },         // sample beyond the infos
        { 1, 16, -1, 1, 4, false, 0 },
        { 1, 16, 128, 1, 4, false, 0 },       // entry beyond the table
    };
    for (const auto& c : cases)
    {
        SlotArrangementRules::Bytes data;
        // Behind the slot records come 256 bytes for 128 two-byte entries, then 16 more. The 0xAA
        // filling makes stray writes visible.
        data.insertMultiple (0, 0xAA, c.slotCount * SlotArrangementRules::recordSize (c.functionType) + 272);
        juce::Array<int> table;
        table.insertMultiple (0, 7, 128);
        const auto before = data;
        EXPECT_EQ (SlotArrangementRules::assignSampleToBankEntry (data, table, c.entry, c.sample, c.sampleCount,
                                                                  c.functionType, c.slotCount),
                   c.written);
        if (! c.written)
        {
            EXPECT_EQ (data, before);
            continue;
        }
        EXPECT_EQ (table[c.entry], c.sample);
        EXPECT_EQ (data[c.position], c.sample & 0xFF);
        EXPECT_EQ (data[c.position + 1], c.sample >> 8);
        // For entry 0 this is the last byte of the slot records; for the others it is the high
        // byte of the entry before.
        EXPECT_EQ (data[c.position - 1], 0xAA);
    }

    SlotArrangementRules::Bytes shortTable;
    // The records end at 256, so the low byte of entry 0 would still fit at 256 but its high byte
    // at 257 would not. The write has to be refused as a whole.
    shortTable.insertMultiple (0, 0, 257);
    juce::Array<int> table;
    table.insertMultiple (0, 0, 128);
    EXPECT_FALSE (SlotArrangementRules::assignSampleToBankEntry (shortTable, table, 0, 1, 4, 1, 16))
        << "the high byte would lie beyond the table";
}
