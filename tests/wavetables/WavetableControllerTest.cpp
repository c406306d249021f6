#include "wavetables/WavePresetController.h"
#include "wavetables/WavetableController.h"

#include <gtest/gtest.h>

TEST (WavetableController, DestinationsAndSlotNames)
{
    WavetableController wavetable;
    ASSERT_EQ (wavetable.destinationNames.size(), 98);
    EXPECT_EQ (wavetable.destinationNames[0], "WT Listen Buffer");
    EXPECT_EQ (wavetable.destinationNames[1], "TR Listen Buffer");
    EXPECT_EQ (wavetable.destinationNames[2], "TR-32");
    EXPECT_EQ (wavetable.destinationNames[34], "WT-64");
    EXPECT_EQ (wavetable.destinationNames[97], "WT-127");
    EXPECT_TRUE (wavetable.slotLabels[0].isEmpty());
    EXPECT_EQ (wavetable.slotLabels[34], "WT-64");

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

TEST (WavePresetController, RecordsAndAnswersOnlyDuringTheirTransfer)
{
    WavePresetController presets;
    const juce::uint8 record[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x06, 0x00, 0x01, 0x00, 0x01, 0xF7 };
    presets.onReceivedWavePreset (record, (int) sizeof (record));
    EXPECT_EQ (presets.receivedData.getSize(), 0u);

    presets.transferMode = 2;
    presets.onReceivedWavePreset (record, (int) sizeof (record));
    EXPECT_EQ (presets.receivedData.getSize(), sizeof (record));

    juce::uint8 answer[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74, 0x12, 0x00, 0x00, 0x01, 0xF7 };
    presets.transferMode = 1;
    presets.onReceivedWavePresetACK (answer, (int) sizeof (answer));
    EXPECT_EQ (presets.transferMode, 1);
    answer[12] = 0x02;
    presets.onReceivedWavePresetACK (answer, (int) sizeof (answer));
    EXPECT_EQ (presets.transferMode, 0);
}
