/*
 * Tests the controller's setup and its parsing of replies without a connected drum. open() writes
 * a model description, loads it and builds a controller for it; reply() and sampleRecord() build
 * the bytes a device would send. A test hands such a message straight to a receive method and
 * reads the controller's public fields.
 */
#include "samples/SampleController.h"

#include "support/SimulatedCoreFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
/** A reply F0 00 3B 6E 00 01 m2 00 78 selector 00 00, the data packed, F7. */
Bytes reply (int m2, int selector, const Bytes& data)
{
    // These 12 bytes come before the data; the selector sits at index 9.
    Bytes message { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, (juce::uint8) m2, 0x00, 0x78, (juce::uint8) selector, 0x00, 0x00 };
    Bytes packed;
    // Every started group of 7 data bytes takes 8 packed ones: 32 bytes make 5 groups, so 40. The
    // buffer needs its full size before the packing writes into it.
    packed.resize ((data.size() + 6) / 7 * 8);
    SampleController::PackSysexData (data.begin(), packed.getRawDataPointer(), (juce::uint32) data.size());
    message.addArray (packed);
    message.add (0xF7);
    return message;
}

Bytes sampleRecord (int depth, const char* name, juce::uint32 length)
{
    // A record is 32 bytes: tag, depth at 4, name from 8 to 23, length from 28 to 31.
    Bytes record { 'S', 'M', 'P', 'H', (juce::uint8) depth, 0, 0, 0 };
    for (int i = 0; i < 16; ++i)
        record.add ((juce::uint8) (i < (int) strlen (name) ? name[i] : 0));
    record.addArray ({ 0, 0, 0, 0 });
    // Lowest byte first: 70000 is 0x11170 and becomes 70 11 01 00.
    for (int i = 0; i < 4; ++i)
        record.add ((juce::uint8) (length >> (8 * i)));
    return record;
}
} // namespace

class SampleControllerTest : public SimulatedCoreFixture
{
protected:
    SampleController& open (const char* m2, int functionType = 1)
    {
        writeModel ("drum", juce::String (R"({"devices":[{"devicename":"Drum","protocol":3,"modelid":["00","01",")") + m2
                                + R"("]}],"functions":[{"name":"Sample","type":)" + juce::String (functionType) + "}]}");
        load();
        core->currentDeviceName = "Drum";
        // Replaces the controller of an earlier call and destroys it, so a reference returned
        // before must not be used any more.
        sample = std::make_unique<SampleController> (*core->findFunction ("Drum", "Sample"));
        return *sample;
    }

    std::unique_ptr<SampleController> sample;
};

TEST_F (SampleControllerTest, SlotNamesFollowTheModel)
{
    struct Case
    {
        const char* m2;
        int slots;
        juce::int64 limit;
        const char* lastName;
    };
    // Model 20 has no slot names: the list stays empty while the count is still 16.
    const Case cases[] = { { "53", 12, 698368, "CLAPS" }, { "28", 16, 1048576, "CLAPS" }, { "68", 15, 1048576, "RIDE" }, { "20", 16, 1048576, nullptr } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.m2);
        auto& controller = open (c.m2);
        EXPECT_EQ (controller.slotCount, c.slots);
        EXPECT_EQ (controller.maxSampleBytes, c.limit);
        EXPECT_EQ (controller.slotNames.size(), c.lastName != nullptr ? c.slots : 0);
        if (c.lastName != nullptr)
        {
            EXPECT_EQ (controller.slotNames[c.slots - 1], c.lastName);
        }
        EXPECT_EQ (controller.bankNames.size(), 16);
    }
}

TEST_F (SampleControllerTest, SampleInfosAreTheTaggedRecordsBeforeTheEndMark)
{
    auto& controller = open ("28");
    auto data = sampleRecord (12, "KICK", 70000);
    // 0x80 stands where the next record's tag would begin. SNARE behind it is well formed and must
    // still be left out.
    data.add (0x80);
    data.addArray (sampleRecord (16, "SNARE", 10));
    const auto message = reply (0x28, 0x30, data);
    controller.receivedAllSampleInfos (message.begin(), message.size());

    ASSERT_EQ (controller.sampleInfos.size(), 1);
    EXPECT_EQ ((int) controller.sampleInfos[0]["depth"], 12);
    EXPECT_EQ (controller.sampleInfos[0]["name"].toString(), "KICK");
    EXPECT_EQ ((int) controller.sampleInfos[0]["length"], 70000);
    EXPECT_TRUE (controller.isTimerRunning());
}

TEST_F (SampleControllerTest, ABankReplyFillsTheSlotTable)
{
    struct Case
    {
        int functionType, numberOffset;
    };
    for (auto c : { Case { 1, 38 }, Case { 0, 32 } })
    {
        SCOPED_TRACE (c.functionType);
        auto& controller = open ("28", c.functionType);
        const int recordSize = c.functionType == 1 ? 16 : 14;
        Bytes table;
        // Slot records, then 128 two-byte numbers, then a 16-byte name: 528 bytes for type 1, 496
        // for type 0.
        table.insertMultiple (0, 0, 16 * recordSize + 256 + 16);
        table.set (c.numberOffset, 0x34); // slot 2
        table.set (c.numberOffset + 1, 0x01);
        const auto nameAt = 16 * recordSize + 256;
        table.set (nameAt, 'K');
        // The byte between K and T stays 0, and the name expected is "KT": a zero is skipped and
        // does not end the name.
        table.set (nameAt + 2, 'T');

        const auto message = reply (0x28, 0x45, table);
        controller.receivedBankData (message.begin(), message.size());
        EXPECT_EQ (controller.currentBank, 5);
        EXPECT_EQ (controller.bankData.size(), table.size());
        ASSERT_EQ (controller.bankSampleNumbers.size(), 16);
        EXPECT_EQ (controller.bankSampleNumbers[2], 0x134);
        EXPECT_EQ (controller.bankSampleTable.size(), 128);
        EXPECT_EQ (controller.bankNames[5], "KT");
        EXPECT_EQ (controller.bankReplyHeader[0], 0x45);
    }

    // A short reply is padded: slots beyond the data read as 0.
    auto& controller = open ("53");
    // The number of slot 0 starts at byte 6, behind the five bytes given, so it reads as 0. The
    // table still gets its full 12 * 16 + 272 = 464 bytes.
    const auto message = reply (0x53, 0x40, { 0x01, 0x00, 0x00, 0x00, 0x05 });
    controller.receivedBankData (message.begin(), message.size());
    EXPECT_EQ (controller.bankData.size(), 12 * 16 + 272);
    EXPECT_EQ (controller.bankSampleNumbers[0], 0);
}
