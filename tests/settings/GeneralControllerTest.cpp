#include "settings/GeneralController.h"

#include "devices/ToolIdentifiers.h"
#include "devices/ToolPacking.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "support/SimulatedCoreFixture.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
juce::String model (const char* name, const char* m2, const char* functions)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":3,"modelid":["00","01",")" + m2
           + R"("],"cloudmodel":"m"}],"functions":[)" + functions + "]}";
}

juce::var object (std::initializer_list<std::pair<const char*, juce::var>> properties)
{
    auto* o = new juce::DynamicObject();
    for (auto& [name, value] : properties)
        o->setProperty (name, value);
    return o;
}

/** The settings reply of the KEM 350 and YF-35: F0 .. 78 s0 s1, the block packed, F7. */
Bytes settingsReply (int m2, int s0, int s1, const Bytes& block)
{
    Bytes message { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, (juce::uint8) m2, 0x00, 0x78, (juce::uint8) s0, (juce::uint8) s1 };
    message.addArray (Zandorvik::Tool::packBulkDumpDataKEM350 (block.begin(), block.size()));
    message.add (0xF7);
    return message;
}
} // namespace

class GeneralControllerTest : public SimulatedCoreFixture
{
protected:
    GeneralController& open (const juce::String& json, const juce::String& deviceName)
    {
        writeModel ("m", json);
        load();
        core->currentDeviceName = deviceName;
        general = std::make_unique<GeneralController> (*core->findFunction (deviceName, "General"));
        return *general;
    }

    std::unique_ptr<GeneralController> general;
};

TEST_F (GeneralControllerTest, InitializeReadsTheTableOfItsFunctionType)
{
    const char* const table = "cName,title,description,uigroup,uisubgroup,valueType,def,ds,min,max\n"
                              "a,A,,Main,,int,3,,0,9\n"
                              "b,B,,Main,,int,5,,0,9\n";
    struct Case
    {
        const char* function;
        bool writeTable;
        int values;
    };
    const Case cases[] = {
        { R"({"name":"General","type":1,"configpath":"globals.csv"})", true, 2 },
        { R"({"name":"General","type":5,"configpath":"globals.csv"})", true, 2 },
        { R"({"name":"General","type":0,"configpath":"globals.csv"})", true, 0 },
        { R"({"name":"General","type":1,"configpath":"globals.csv"})", false, 0 },
        { R"({"name":"General","type":1})", true, 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.function);
        if (c.writeTable)
            temp.write ("Devices/m/globals.csv", table);
        else
            temp.file ("Devices/m/globals.csv").deleteFile();

        auto& controller = open (model ("Alpha", "20", c.function), "Alpha");
        controller.initialize();
        EXPECT_EQ (controller.values.size(), c.values);
        if (c.values > 0)
        {
            EXPECT_EQ ((int) controller.values[1], 5);
        }
    }
}

TEST_F (GeneralControllerTest, EntireSettingsFillTheValueProperties)
{
    auto& controller = open (model ("Alpha", "20", R"({"name":"General","type":0,"settings":[
        {"type":"list","name":"single","index":2},
        {"type":"list","name":"outside","index":7},
        {"type":"list","name":"listed","index":"1,9,2","index2":0}]})"),
                             "Alpha");
    const juce::uint8 block[] = { 0x0A, 0x0B, 0x0C, 0x0D };
    controller.setEntireParameterSettings (block, 4);

    auto node = [] (const char* name) { return GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (name)); };
    EXPECT_EQ ((int) node ("single")["value"], 0x0C);
    EXPECT_EQ ((int) node ("outside")["value"], 0);
    EXPECT_EQ (node ("listed")["value"].toString(), "11,12");
    EXPECT_EQ ((int) node ("listed")["value2"], 0x0A);
    EXPECT_EQ (controller.entireData, (juce::Array<int> { 0x0A, 0x0B, 0x0C, 0x0D }));
    EXPECT_FALSE (controller.awaitingDrumAck);
    EXPECT_FALSE (GeneralController::getValueByIdFromMasterData ("ID_missing").isValid());
}

TEST_F (GeneralControllerTest, ADrumMachineReadsItsSequencerGlobalsAfterTheSettings)
{
    writeModel ("qdr", model ("QDR", "53", R"({"name":"General","type":0},{"name":"Sequencer","type":10})"));
    load();
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("QDR"));
    ASSERT_TRUE (connect());
    synth.received.clear();

    const juce::uint8 block[] = { 0x01 };
    core->generalController->setEntireParameterSettings (block, 1);
    rig.settle();
    EXPECT_TRUE (core->generalController->awaitingDrumAck);
    ASSERT_EQ (synth.received.size(), 1u);
    EXPECT_EQ (synth.packetOf (synth.received[0]), 0x77);
    EXPECT_TRUE (core->sequencerController->isLoadingGlobalData);
}

TEST_F (GeneralControllerTest, BlockRepliesFillTheValueList)
{
    auto& controller = open (model ("VESKAR", "42", R"({"name":"General","type":0})"), "VESKAR");
    for (auto command : { "05", "28", "05" })
        controller.values.add (object ({ { "cmd", command }, { "value", 0 } }));

    const juce::uint8 veskar[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x42, 0x00, 0x76, 0x05, 0x10, 0x28, 0x01, 0x01, 0xF7 };
    controller.onReceiveVeskarEntireData (veskar, (int) sizeof (veskar));
    EXPECT_EQ ((int) controller.values[0]["value"], 0x10);
    EXPECT_EQ ((int) controller.values[1]["value"], 0x81);
    EXPECT_EQ ((int) controller.values[2]["value"], 0x10);

    Bytes kem350;
    kem350.insertMultiple (0, 0, 40);
    kem350.set (5, 0x01); // preset 257: number 57 of bank 2
    kem350.set (6, 0x01);
    kem350.set (13, 1234 & 0xFF);
    kem350.set (14, 1234 >> 8);
    kem350.set (20, 2);
    kem350.set (37, 0xF6);
    controller.values.clear();
    const auto reply = settingsReply (0x40, 0x7E, 0x03, kem350);
    controller.onReceiveSettingDataKEM350 (reply.begin(), reply.size());
    ASSERT_EQ (controller.values.size(), 32);
    EXPECT_EQ ((int) controller.values[0], 57);
    EXPECT_EQ ((int) controller.values[7], 123);
    EXPECT_EQ ((int) controller.values[13], 2);
    EXPECT_EQ ((int) controller.values[29], -10);

    Bytes yf35;
    yf35.insertMultiple (0, 0x11, 235);
    controller.values.clear();
    const auto shortReply = settingsReply (0x41, 0x74, 0x03, yf35);
    controller.onReceiveSettingDataYF35 (shortReply.begin(), shortReply.size());
    EXPECT_TRUE (controller.values.isEmpty());

    yf35.add (0x22);
    const auto fullReply = settingsReply (0x41, 0x74, 0x03, yf35);
    controller.onReceiveSettingDataYF35 (fullReply.begin(), fullReply.size());
    ASSERT_EQ (controller.values.size(), 42);
    EXPECT_EQ ((int) controller.values[2], 0x1111);
    EXPECT_EQ ((int) controller.values[40], 0);
    EXPECT_EQ ((int) controller.values[41], 0x11);
    EXPECT_EQ (controller.yf35SectionB.getLast(), 0x22);
}

TEST_F (GeneralControllerTest, Kem27ParameterReplyStoresTheBatchInFlight)
{
    auto& controller = open (model ("Kem 27", "3E", R"({"name":"General","type":1})"), "Kem 27");
    for (int i = 0; i < 3; ++i)
        controller.values.add (object ({ { "parameterId", i }, { "byteIdx", i }, { "numBytes", 2 }, { "value", 0 } }));
    controller.busy = true;
    controller.batchIds = { 1, 2 };
    controller.batchSize = 2;
    controller.batchStart = 1;

    const juce::uint8 values[] = { 0x34, 0x12, 0x05, 0x00, 0, 0, 0 };
    Bytes message { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x50, 0x0C, 0x00 };
    juce::uint8 packed[8];
    SampleController::PackSysexData (values, packed, 7);
    message.addArray (&packed[0], 8);
    message.addArray ({ 0x00, 0xF7 });

    controller.onReceiveKem27Parameter (message.begin(), message.size());
    EXPECT_EQ ((int) controller.values[0]["value"], 0);
    EXPECT_EQ ((int) controller.values[1]["value"], 0x1234);
    EXPECT_EQ ((int) controller.values[2]["value"], 5);
    EXPECT_TRUE (controller.batchIds.isEmpty());
    EXPECT_FALSE (controller.busy);
}

TEST_F (GeneralControllerTest, MiniPresetMessagesAreKeptOnlyWhenAskedFor)
{
    writeModel ("m", model ("Mini", "51", R"({"name":"General","type":0})"));
    load();
    core->currentDeviceName = "Mini";
    core->generalController = std::make_unique<GeneralController> (*core->findFunction ("Mini", "General"));
    auto& controller = *core->generalController;

    const Bytes bytes { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x51, 0x00, 0x78, 0x01, 0x01, 0x00, 0x11, 0x00, 0x05, 0xF7 };
    const juce::MidiMessage message (bytes.begin(), bytes.size());
    const auto stream = [&] (int count)
    {
        for (int i = 0; i < count; ++i)
            core->handleSysexMessage (message);
    };

    stream (1000); // the instrument talks unasked
    EXPECT_TRUE (controller.saveBuffer.isEmpty());

    controller.expectMiniPresets (1);
    stream (1000);
    EXPECT_EQ (controller.saveBuffer.size(), GeneralController::maxMessagesPerMiniPreset * bytes.size());

    // A request for all presets can bring no more than ten presets' worth.
    controller.saveBuffer.clear();
    controller.expectMiniPresets (50);
    stream (2000);
    EXPECT_EQ (controller.saveBuffer.size(),
               GeneralController::maxMiniPresetsPerRequest * GeneralController::maxMessagesPerMiniPreset * bytes.size());
}
