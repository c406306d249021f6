/*
 * Checks the list of 98 wavetable destinations, first with plain slot names and then with the
 * names from a device's reply.
 */
#include "wavetables/WavetableController.h"

#include <gtest/gtest.h>

TEST (WavetableController, DestinationsAndSlotNames)
{
    WavetableController wavetable;
    // Two listen buffers, 32 TR slots from 32 and 64 WT slots from 64; slot n therefore stands at
    // index n - 30.
    ASSERT_EQ (wavetable.destinationNames.size(), 98);
    EXPECT_EQ (wavetable.destinationNames[0], "WT Listen Buffer");
    EXPECT_EQ (wavetable.destinationNames[1], "TR Listen Buffer");
    EXPECT_EQ (wavetable.destinationNames[2], "TR-32");
    EXPECT_EQ (wavetable.destinationNames[34], "WT-64");
    EXPECT_EQ (wavetable.destinationNames[97], "WT-127");
    EXPECT_TRUE (wavetable.slotLabels[0].isEmpty());
    EXPECT_EQ (wavetable.slotLabels[34], "WT-64");

    // Eleven bytes come before 96 names of 16 bytes, and two follow: 11 + 1536 + 2 = 1549. Slot 64
    // is the 33rd name, at offset 523.
    std::vector<juce::uint8> reply (1549, 0x00);
    const char* pad = "PAD-1";
    std::copy (pad, pad + 5, reply.begin() + 11 + 16 * 32); // slot 64
    const char* blank = "   x            ";
    std::copy (blank, blank + 16, reply.begin() + 11); // slot 32

    wavetable.onReceivedWaveSlotsName (reply.data(), (int) reply.size() - 1); // too short: ignored
    EXPECT_EQ (wavetable.destinationNames[34], "WT-64");

    wavetable.onReceivedWaveSlotsName (reply.data(), (int) reply.size());
    EXPECT_EQ (wavetable.destinationNames[34], "WT-64:PAD1");
    EXPECT_EQ (wavetable.destinationNames[2], "TR-32:x");
    EXPECT_EQ (wavetable.destinationNames[3], "TR-33:[EMPTY]");
    EXPECT_EQ (wavetable.destinationNames[0], "WT Listen Buffer");
}
