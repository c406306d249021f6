#include "settings/GeneralController.h"

#include "support/SimulatedCoreFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
juce::String model (const char* name, const char* m2)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":3,"modelid":["00","01",")" + m2
           + R"("],"cloudmodel":"m"}],"functions":[{"name":"General","type":0}]})";
}

Bytes bytesOf (const juce::MidiMessage& message)
{
    Bytes bytes;
    bytes.addArray (message.getRawData(), message.getRawDataSize());
    return bytes;
}

/** Counts the coalesced block writes instead of sending them. */
class CountingController : public GeneralController
{
public:
    using GeneralController::GeneralController;
    void writeCsvValues() override { ++writes; }
    void readGlobalParameters() override { ++reads; }
    int writes = 0, reads = 0;
};
} // namespace

class GeneralControllerSettingWritesTest : public SimulatedCoreFixture
{
protected:
    SimulatedInstrument& connectTo (const char* name, const char* m2)
    {
        writeModel ("m", model (name, m2));
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        EXPECT_TRUE (connect());
        synth->received.clear();
        return *synth;
    }

    Bytes lastReceived() const
    {
        return synth->received.empty() ? Bytes() : bytesOf (synth->received.back());
    }

    std::unique_ptr<SimulatedInstrument> synth;
};

TEST_F (GeneralControllerSettingWritesTest, SingleWritesReachTheInstrumentAsSpecified)
{
    auto& instrument = connectTo ("Alpha", "40");
    struct Case
    {
        const char* what;
        std::function<void()> write;
        Bytes expected;
    };
    const Case cases[] = {
        { "packet only", [] { GeneralController::setOneParameter (0x05, -1, { 0x01 }, "ignored"); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x05, 0x01, 0xF7 } },
        { "packet and sub-packet", [] { GeneralController::setOneParameter (0x74, 0x04, { 0x02 }, {}); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x74, 0x04, 0x02, 0xF7 } },
        { "KEM 27 parameter 8 = bank 2, patch 5", [] { GeneralController::setKem27Parameter (8, 512 + 128 * 2 + 5); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x50, 0x0A, 0x00, 0x08, 0x00, 0x05, 0x06, 0x00, 0x00, 0xF7 } },
        { "program request", [this] { core->generalController->requestPresetFromHalden (32); },
          { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x00, 0x20, 0xF7 } },
    };
    for (const auto& c : cases)
    {
        instrument.received.clear();
        c.write();
        rig.settle();
        ASSERT_EQ (instrument.received.size(), 1u) << c.what;
        EXPECT_EQ (lastReceived(), c.expected) << c.what;
    }

    instrument.received.clear();
    GeneralController::setOneParameter (-1, 3, { 0x01 }, {});
    GeneralController::setOneParameter (0x05, -1, { 0x80 }, {});
    rig.settle();
    EXPECT_TRUE (instrument.received.empty()) << "packet -1 and a refused frame send nothing";
}

TEST_F (GeneralControllerSettingWritesTest, TheWaveBlockCarriesHeadEntriesAndChecksum)
{
    auto& instrument = connectTo ("Alpha", "40");
    auto& general = *core->generalController;
    general.ornaHead = 0x11;
    general.ornaValues.clearQuick();
    for (int i = 0; i < 19; ++i) // one entry missing: sent as 0
        general.ornaValues.add (i == 0 ? 100 : i);
    general.sendWaveGlobalParametersBlock();
    rig.settle();
    ASSERT_EQ (instrument.received.size(), 1u);
    const auto bytes = lastReceived();
    ASSERT_EQ (bytes.size(), 8 + 1 + 22 + 1);
    EXPECT_EQ (bytes[8], 0x76);
    EXPECT_EQ (bytes[9], 0x11);
    EXPECT_EQ (bytes[10], 100);
    EXPECT_EQ (bytes[29], 0) << "the missing twentieth entry";
    const int sum = 100 + (18 * 19) / 2;
    EXPECT_EQ (bytes[30], sum & 0x7F);
}

TEST_F (GeneralControllerSettingWritesTest, ABurstOfEditsMakesOneBlockWritePerWindow)
{
    writeModel ("m", model ("Alpha", "40"));
    load();
    CountingController general (*core->findFunction ("Alpha", "General"));
    for (int click = 0; click < 10; ++click)
    {
        general.saveCsvValue();
        rig.advance (4);
    }
    rig.advance (GeneralController::saveCoalesceMs);
    EXPECT_EQ (general.writes, 1) << "ten clicks 4 ms apart";

    general.saveCsvValue();
    rig.advance (GeneralController::saveCoalesceMs);
    EXPECT_EQ (general.writes, 2) << "a later edit writes again";

    {
        CountingController doomed (*core->findFunction ("Alpha", "General"));
        doomed.saveCsvValue();
    }
    rig.advance (GeneralController::saveCoalesceMs); // the armed write finds its controller gone
}

TEST_F (GeneralControllerSettingWritesTest, StoringByIndexGrowsTheListBroadcastsAndReadsAgain)
{
    writeModel ("m", model ("Alpha", "40"));
    load();
    CountingController general (*core->findFunction ("Alpha", "General"));
    general.setGlobalParametersWithIndex (5, 9);
    EXPECT_EQ (general.entireData, juce::Array<int> ({ 0, 0, 0, 0, 0, 9 }));
    general.setGlobalParametersWithIndex (-1, 4);
    EXPECT_EQ (general.entireData.size(), 6);
    EXPECT_EQ (general.reads, 2);
}
