#include "settings/GeneralController.h"

#include <cstring>

#include "core/DumpFileMessages.h"
#include "devices/ToolIdentifiers.h"
#include "devices/ToolPacking.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "settings/GlobalBlockLayouts.h"
#include "support/SimulatedCoreFixture.h"
#include "support/SimulatedDumpFile.h"
#include "support/SimulatedGlobalSettings.h"
#include "update/UpdateController.h"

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

//==============================================================================
namespace
{
juce::String connectedModel (const char* name, int protocol, const char* m2, const juce::String& generalFunction = R"({"name":"General","type":0})",
                             bool withUpdate = false)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":)" + juce::String (protocol)
           + R"(,"modelid":["00","01",")" + m2 + R"("],"cloudmodel":"m"}],"functions":[)" + generalFunction
           + (withUpdate ? R"(,{"name":"Update"})" : "") + "]}";
}

Bytes bytesOf (const juce::MidiMessage& message)
{
    return Bytes (message.getRawData(), message.getRawDataSize());
}

Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (auto& part : parts)
        all.addArray (part);
    return all;
}

Bytes ascii (const char* text)
{
    return Bytes (reinterpret_cast<const juce::uint8*> (text), (int) std::strlen (text));
}

/** The dump-file frames the application sent, by frame type (01 write header, 03 read request). */
std::vector<Bytes> dumpFrames (const std::vector<juce::MidiMessage>& received, int type)
{
    std::vector<Bytes> frames;
    for (auto& m : received)
    {
        const auto b = bytesOf (m);
        if (b.size() > 11 && b[7] == 0x7F && b[8] == 0x74 && b[9] == 0x07 && b[10] == type)
            frames.push_back (b);
    }
    return frames;
}

const char* const globalsTable = "cName,title,description,uigroup,uisubgroup,valueType,def,ds,min,max\n"
                                 "a,A,,Main,,int,1,,0,255\n"
                                 "b,B,,Main,,int,2,,0,255\n"
                                 "c,C,,Main,,int,3,,0,255\n";
} // namespace

class GeneralControllerExchangeTest : public SimulatedCoreFixture
{
protected:
    /** Loads a one-model registry and connects its simulated instrument, quiet afterwards. */
    SimulatedInstrument& connectTo (const juce::String& json, const juce::String& name, std::array<int, 3> firmware = { 1, 0, 0 },
                                    bool dumpFileTail = true)
    {
        synth.reset();
        writeModel ("m", json);
        load();
        synth = std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (name));
        synth->setFirmwareVersion (firmware[0], firmware[1], firmware[2]);
        const auto& id = synth->getDevice().modelid;
        files = std::make_unique<SimulatedDumpFile> (std::array<juce::uint8, 3> { (juce::uint8) id[0], (juce::uint8) id[1], (juce::uint8) id[2] },
                                                     dumpFileTail);
        files->attachTo (*synth);
        globals = std::make_unique<SimulatedGlobalSettings> (*synth, files.get());
        EXPECT_TRUE (connect());
        rig.advance (100);
        synth->received.clear();
        return *synth;
    }

    GeneralController& general() { return *core->generalController; }

    /** Lets an edit's coalesced write and its dump-file transfer run. */
    void writeEdits()
    {
        general().saveCsvValue();
        rig.advance (GeneralController::saveCoalesceMs + 500);
    }

    int requestsWithPacket (int packet) const { return synth->countReceived (packet); }

    void TearDown() override
    {
        SimulatedCoreFixture::TearDown();
        globals.reset();
        files.reset();
        synth.reset();
    }

    std::unique_ptr<SimulatedInstrument> synth;
    std::unique_ptr<SimulatedDumpFile> files;
    std::unique_ptr<SimulatedGlobalSettings> globals;
};

TEST_F (GeneralControllerExchangeTest, EachModelAsksForItsGlobalsInItsOwnWay)
{
    const auto globalsRequest = [] (juce::uint8 m2)
    {
        return concat ({ { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, m2, 0x7F, 0x74, 0x07, 0x03, 0x7F }, ascii ("BIN Globals         "),
                         { 0x00, 0x00, 0x00, 0xF7 } });
    };
    struct Case
    {
        const char* name;
        int protocol;
        const char* m2;
        Bytes expected; // empty: no global request at all
    };
    const Case cases[] = {
        { "YF-35", 5, "41", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x77, 0x74, 0x03, 0xF7 } },
        { "KEM 350", 5, "40", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x40, 0x00, 0x77, 0x7E, 0x03, 0xF7 } },
        { "Beta", 5, "43", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x43, 0x00, 0x77, 0x7E, 0x03, 0xF7 } },
        { "QV-Lo", 3, "20", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x20, 0x00, 0x75, 0xF7 } },
        { "QV-Lo D", 3, "22", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x22, 0x00, 0x75, 0xF7 } },
        { "Gamma", 2, "23", { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x23, 0x75, 0xF7 } },
        { "QV-Lo 27", 3, "27", globalsRequest (0x27) },
        { "QV-Lo 27 Desktop", 3, "28", globalsRequest (0x28) },
        { "Kem 27", 3, "3E", {} },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& instrument = connectTo (connectedModel (c.name, c.protocol, c.m2), c.name);
        general().readGlobalParameters();
        rig.settle();
        if (c.expected.isEmpty())
        {
            EXPECT_EQ (requestsWithPacket (0x75) + requestsWithPacket (0x77), 0);
            EXPECT_TRUE (dumpFrames (instrument.received, 0x03).empty());
            continue;
        }
        ASSERT_FALSE (instrument.received.empty());
        EXPECT_EQ (bytesOf (instrument.received.front()), c.expected);
    }
}

TEST_F (GeneralControllerExchangeTest, RequestsAreMoreThanASecondApartAndNoneInDemo)
{
    connectTo (connectedModel ("QV-Lo", 3, "20"), "QV-Lo");
    general().readGlobalParameters();
    rig.advance (GeneralController::readIntervalMs);
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (requestsWithPacket (0x75), 1) << "1000 ms apart";
    rig.advance (1);
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (requestsWithPacket (0x75), 2) << "1001 ms apart";

    synth.reset();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("QV-Lo"));
    core->generalController->readGlobalParameters();
    EXPECT_EQ (core->generalController->lastReadTime, 0);
}

TEST_F (GeneralControllerExchangeTest, QvloGlobalsAreReadEditedAndWrittenAsOneFile)
{
    const juce::String function = R"({"name":"General","type":1,"configpath":"globals.csv"})";
    struct Case
    {
        std::array<int, 3> firmware;
        Bytes headerTail;
    };
    const Case cases[] = {
        { { 0, 3, 103 }, {} },
        { { 0, 3, 104 }, { 0x00, 0x03, 0x68 } },
        { { 0, 4, 0 }, { 0x00, 0x04, 0x00 } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.firmware[2]);
        temp.write ("Devices/m/globals.csv", globalsTable);
        auto& instrument = connectTo (connectedModel ("QV-Lo 27", 3, "27", function, true), "QV-Lo 27", c.firmware);
        EXPECT_EQ (general().values, (juce::Array<juce::var> { 1, 2, 3 })) << "the table's defaults";

        writeEdits();
        EXPECT_TRUE (dumpFrames (instrument.received, 0x01).empty()) << "nothing is written before the device's file arrived";

        globals->setGlobalsFile ({ 7, 200, 9, 44 }); // a surplus byte is ignored
        general().readGlobalParameters();
        rig.advance (500);
        ASSERT_EQ (general().values, (juce::Array<juce::var> { 7, 200, 9 }));

        general().values.set (1, 300); // more than a byte holds: written as 255
        writeEdits();
        EXPECT_EQ (globals->writtenGlobals(), (Bytes { 7, 255, 9 }));
        EXPECT_EQ (globals->writtenGlobalsDeclaredSize(), 3u);

        const auto headers = dumpFrames (instrument.received, 0x01);
        ASSERT_EQ (headers.size(), 1u);
        const auto expectedHeader = concat ({ { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x27, 0x7F, 0x74, 0x07, 0x01, 0x7F },
                                              ascii ("BIN "), { 0x03, 0x00, 0x00, 0x00 }, ascii ("Globals         "),
                                              c.headerTail, { 0xF7 } });
        EXPECT_EQ (headers[0], expectedHeader);
        EXPECT_EQ (headers[0].size() - 8, 29 + c.headerTail.size());
    }
}

TEST_F (GeneralControllerExchangeTest, OnlyTheModelsThatReadTheGlobalsFileWriteIt)
{
    temp.write ("Devices/m/globals.csv", globalsTable);
    const juce::String function = R"({"name":"General","type":1,"configpath":"globals.csv"})";
    for (auto* name : { "QV-Lo", "QV-Lo D", "QV-Lo 27 Desktop" })
    {
        SCOPED_TRACE (name);
        auto& instrument = connectTo (connectedModel (name, 3, "27", function), name);
        globals->setGlobalsFile ({ 4, 5, 6 });
        core->lastReceivedFileIntact = true;
        core->receivedDumpFileData (DumpFileMessages::paddedName ("Globals"), 3, SimulatedGlobalSettings::packed ({ 4, 5, 6 }));
        writeEdits();
        const bool writes = GeneralController::readsGlobalsFile (name);
        EXPECT_EQ (dumpFrames (instrument.received, 0x01).size(), writes ? 1u : 0u);
    }
}

TEST_F (GeneralControllerExchangeTest, Kem27GlobalsAreWrittenBackIntoTheBlockReceived)
{
    connectTo (connectedModel ("Kem 27", 3, "3E"), "Kem 27", { 1, 0, 0 }, false);
    for (auto [byteIdx, numBytes] : { std::pair { 0, 2 }, { 2, 1 }, { 8, 2 }, { 9, 2 } })
        general().values.add (object ({ { "parameterId", byteIdx }, { "byteIdx", byteIdx }, { "numBytes", numBytes }, { "value", 0 } }));

    writeEdits();
    EXPECT_TRUE (dumpFrames (synth->received, 0x01).empty()) << "no block received yet: nothing to write";
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());

    const Bytes block { 0x34, 0x12, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01 };
    core->lastReceivedFileIntact = true;
    core->receivedDumpFileData (DumpFileMessages::paddedName ("Globals"), block.size(), SimulatedGlobalSettings::packed (block));
    EXPECT_EQ ((int) general().values[0]["value"], 0x1234);
    EXPECT_EQ ((int) general().values[2]["value"], 0x0102) << "a value ending at the block's last byte";
    EXPECT_EQ ((int) general().values[3]["value"], 0);

    general().values[1].getDynamicObject()->setProperty ("value", "7");
    general().values[2].getDynamicObject()->setProperty ("value", 300);
    writeEdits();
    EXPECT_EQ (globals->writtenGlobals(), (Bytes { 0x34, 0x12, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x01 }));
    EXPECT_EQ (globals->writtenGlobalsDeclaredSize(), 10u) << "the length the instrument declared";
    EXPECT_TRUE (general().values[1]["value"].isInt());

    const auto headers = dumpFrames (synth->received, 0x01);
    ASSERT_EQ (headers.size(), 1u);
    EXPECT_EQ (headers[0], concat ({ { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x74, 0x07, 0x01, 0x7F }, ascii ("BIN "),
                                     { 0x0A, 0x00, 0x00, 0x00 }, ascii ("Globals         "), { 0xF7 } }));
}

TEST_F (GeneralControllerExchangeTest, BlockModelsAnswerTheirReadAndTakeTheirWriteWithoutAByteAbove7F)
{
    struct Case
    {
        const char* name;
        const char* m2;
        int blockSize;
        int editedEntry, editedValue, editedOffset; // a value above 127 lands little-endian at the offset
    };
    const Case cases[] = {
        { "YF-35", "41", GlobalBlockLayouts::yf35BlockSize, 2, 4883, 7 },
        { "KEM 350", "40", GlobalBlockLayouts::kem350BlockSize, 15, 4883, 22 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& instrument = connectTo (connectedModel (c.name, 5, c.m2), c.name);
        juce::Random random (c.blockSize);
        Bytes block;
        for (int i = 0; i < c.blockSize; ++i)
            block.add ((juce::uint8) random.nextInt (256));
        if (c.blockSize == GlobalBlockLayouts::kem350BlockSize)
        {
            block.set (5, 57), block.set (6, 0), block.set (20, 0); // preset 57 of bank 0
            block.set (13, 250), block.set (14, 0);                 // 250 = 25 x 10
        }
        globals->settings = block;

        writeEdits();
        EXPECT_EQ (globals->blockWrites, 0) << "nothing is written before the device's block arrived";

        general().readGlobalParameters();
        rig.settle();
        ASSERT_EQ (globals->readsAnswered, 1);

        general().values.set (c.editedEntry, c.editedValue);
        writeEdits();
        ASSERT_EQ (globals->blockWrites, 1);
        auto expected = block;
        expected.set (c.editedOffset, (juce::uint8) (c.editedValue & 0xFF));
        expected.set (c.editedOffset + 1, (juce::uint8) (c.editedValue >> 8));
        EXPECT_EQ (globals->settings, expected) << "every other byte as the device sent it";

        const auto write = bytesOf (instrument.received.back());
        EXPECT_EQ (write[8], 0x78);
        for (int i = 1; i < write.size() - 1; ++i)
            ASSERT_LT (write[i], 0x80) << "byte " << i;
    }
}

TEST_F (GeneralControllerExchangeTest, EntireSettingsVeskarRecordsAndTheOrnaBlockArriveAndGoBack)
{
    connectTo (connectedModel ("Alpha", 3, "20"), "Alpha");
    globals->settings = { 0x05, 0x06, 0x07 };
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (general().entireData, (juce::Array<int> { 5, 6, 7 }));

    connectTo (connectedModel ("VESKAR", 3, "42"), "VESKAR");
    general().values = { object ({ { "cmd", "05" }, { "value", 0 } }), object ({ { "cmd", "28" }, { "value", 0 } }) };
    globals->settings = { 0x05, 0x10, 0x28, 0x01, 0x01 };
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ ((int) general().values[0]["value"], 0x10);
    EXPECT_EQ ((int) general().values[1]["value"], 0x81);

    connectTo (connectedModel ("ORNA", 3, "39"), "ORNA");
    Bytes orna { 0x11 };
    for (int i = 0; i < GlobalBlockLayouts::ornaValueCount; ++i)
        orna.add ((juce::uint8) (i * 5));
    globals->settings = orna;
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (general().ornaHead, 0x11);
    EXPECT_EQ (general().ornaValues[19], 95);

    general().ornaValues.set (0, 300);
    general().sendWaveGlobalParametersBlock();
    rig.settle();
    orna.set (1, 127);
    EXPECT_EQ (globals->settings, orna);
    EXPECT_TRUE (globals->ornaChecksumsValid);
}

TEST_F (GeneralControllerExchangeTest, ShortAndGarbledRepliesAreIgnored)
{
    auto& instrument = connectTo (connectedModel ("YF-35", 5, "41"), "YF-35");
    general().values = { 1, 2, 3 };
    // The instrument of the moment: the second model below replaces the first.
    const auto sendRaw = [this] (const Bytes& bytes)
    {
        synth->send (juce::MidiMessage (bytes.begin(), bytes.size()));
        rig.settle();
    };
    Bytes shortBlock { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x78, 0x74, 0x03 };
    shortBlock.addArray (SimulatedGlobalSettings::packed (Bytes { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    shortBlock.add (0xF7);
    sendRaw (shortBlock);
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x78, 0x74, 0x03, 0xF7 });
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x78, 0x74, 0xF7 });
    EXPECT_EQ (general().values, (juce::Array<juce::var> { 1, 2, 3 }));

    globals->settings.insertMultiple (0, 0x22, GlobalBlockLayouts::yf35BlockSize);
    instrument.inject (SimulatedInstrument::Fault::garble);
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (general().values.size(), 42) << "a garbled byte changes a value, not the shape";

    connectTo (connectedModel ("VESKAR", 3, "42"), "VESKAR");
    general().values = { object ({ { "cmd", "28" }, { "value", 9 } }) };
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x42, 0x00, 0x76, 0x28, 0xF7 });
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x42, 0x00, 0x76, 0x28, 0x01, 0xF7 });
    EXPECT_EQ ((int) general().values[0]["value"], 9);
}

TEST_F (GeneralControllerExchangeTest, FactoryResetPerModel)
{
    enum class After
    {
        staysQuiet,  // a fixed message, nothing later
        rereads,     // the globals are asked for again after 500 ms
        disconnects  // the ports close after 1000 ms
    };
    struct Case
    {
        const char* name;
        const char* m2;
        bool secondStage;
        Bytes expected;
        After after;
    };
    const Case cases[] = {
        { "Alpha", "20", false, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x20, 0x00, 0x7D, 0xF7 }, After::disconnects },
        { "QV-3 MINI", "21", false, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x21, 0x7F, 0x7D, 0xF7 }, After::rereads },
        { "Mini Beta", "24", false, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x24, 0x00, 0x7D, 0xF7 }, After::rereads },
        { "Alpha", "20", true, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x20, 0x00, 0x7D, 0x00, 0xF7 }, After::rereads },
        { "MINDLO_RLD", "4C", false, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x00, 0x30, 0xF7 }, After::staysQuiet },
        { "HALDEN", "4C", false, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C, 0x00, 0x30, 0xF7 }, After::staysQuiet },
        { "SKORP", "35", false, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x35, 0x00, 0x31, 0xF7 }, After::staysQuiet },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + (c.secondStage ? " second stage" : ""));
        auto& instrument = connectTo (connectedModel (c.name, 3, c.m2), c.name);
        general().factoryResetSecondStage = c.secondStage;
        general().restoreFactorySettings();
        rig.settle();
        ASSERT_EQ (instrument.received.size(), 1u);
        EXPECT_EQ (bytesOf (instrument.received[0]), c.expected);
        EXPECT_FALSE (general().factoryResetSecondStage);
        EXPECT_FALSE (core->reconnectPending) << "nothing more until the wait is over";

        const int wait = c.after == After::disconnects ? GeneralController::factoryResetDisconnectDelayMs
                                                       : GeneralController::factoryResetReadDelayMs;
        rig.advance (wait - 1);
        EXPECT_EQ (instrument.received.size(), 1u);
        EXPECT_TRUE (core->midiOutput != nullptr);
        rig.advance (1);

        EXPECT_EQ (requestsWithPacket (0x75), c.after == After::rereads ? 1 : 0);
        EXPECT_EQ (core->midiOutput == nullptr, c.after == After::disconnects);
        EXPECT_EQ (core->reconnectPending, c.after != After::staysQuiet);
        EXPECT_EQ (core->reconnectWaitSeconds, c.after != After::staysQuiet ? GeneralController::factoryResetRestartCount : 0);
        core->reconnectPending = false;
    }
}

namespace
{
class FactoryPatternController : public GeneralController
{
public:
    using GeneralController::GeneralController;
    void factoryMiniPreset (juce::String name) override { restored.add (name); }
    void importPreset() override { ++imports; }
    juce::StringArray restored;
    int imports = 0;
};
} // namespace

TEST_F (GeneralControllerExchangeTest, FactoryResetFirstRestoresTheFactoryMiniPresetsAndWaitsAreCancelledWithTheController)
{
    connectTo (connectedModel ("Mini Gamma", 3, "25",
                               R"({"name":"General","type":0,"factory_pattern":true,"factory_pattern_filename":"bank_syx"})"),
               "Mini Gamma");
    auto& function = general().function;
    ASSERT_TRUE (function.factory_pattern);
    auto controller = std::make_unique<FactoryPatternController> (function);
    controller->factoryResetConfirmed = true;
    controller->restoreFactorySettings();
    EXPECT_EQ (controller->restored, juce::StringArray ("bank_syx"));
    EXPECT_TRUE (controller->factoryResetRequested);
    EXPECT_FALSE (controller->factoryResetConfirmed) << "the confirmation is taken once";
    rig.settle();
    EXPECT_TRUE (synth->received.empty());

    // The mini presets are in: the second stage, then the controller goes before its wait ends.
    controller->factoryResetRequested = false;
    controller->factoryResetSecondStage = true;
    controller->restoreFactorySettings();
    controller.reset();
    rig.advance (GeneralController::factoryResetDisconnectDelayMs);
    EXPECT_EQ (synth->countReceived (0x7D), 1);
    EXPECT_EQ (requestsWithPacket (0x75), 0);
    EXPECT_FALSE (core->reconnectPending);

    // A new connection meanwhile: the old wait does not cut it.
    general().restoreFactorySettings();
    ++core->connectionGeneration;
    rig.advance (GeneralController::factoryResetDisconnectDelayMs);
    EXPECT_EQ (requestsWithPacket (0x75), 0);
    EXPECT_FALSE (core->reconnectPending);

    ASSERT_TRUE (core->gotoDemoDeviceByName ("Mini Gamma"));
    core->generalController->restoreFactorySettings();
    rig.advance (GeneralController::factoryResetDisconnectDelayMs);
    EXPECT_TRUE (core->demoMode) << "no reset and no disconnection in demo";
    EXPECT_FALSE (core->reconnectPending);
}

TEST_F (GeneralControllerExchangeTest, AcknowledgementsContinueAPresetImport)
{
    connectTo (connectedModel ("KEM 350", 5, "40"), "KEM 350");
    FactoryPatternController controller (general().function);
    controller.onReceiveACK (0, 0);
    EXPECT_EQ (controller.imports, 0);
    controller.presetImportRunning = true;
    controller.onReceiveACK (0, 0);
    EXPECT_EQ (controller.imports, 1);
}

TEST_F (GeneralControllerExchangeTest, KeepAliveGoesOutOnEveryTickOnlyWhileNoUpdateRuns)
{
    struct Case
    {
        const char* what;
        bool keepAlive, withUpdate, updating;
        int expectedFE;
    };
    const Case cases[] = {
        { "keep-alive", true, true, false, 3 },
        { "during an update", true, true, true, 0 },
        { "without an update function", true, false, false, 0 },
        { "keep-alive off", false, true, false, 0 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const juce::String function = juce::String (R"({"name":"General","type":0,"keepalive":)") + (c.keepAlive ? "true" : "false") + "}";
        auto& instrument = connectTo (connectedModel ("Alpha", 3, "20", function, c.withUpdate), "Alpha");
        EXPECT_EQ (general().isTimerRunning(), c.keepAlive);
        if (c.keepAlive)
        {
            EXPECT_EQ (general().getTimerInterval(), GeneralController::keepAliveIntervalMs);
        }
        if (c.updating)
            core->updateController->updating = true;
        for (int tick = 0; tick < 3; ++tick)
            general().timerCallback();
        rig.settle();
        const auto fe = std::count_if (instrument.received.begin(), instrument.received.end(),
                                       [] (const juce::MidiMessage& m) { return m.getRawDataSize() == 1 && m.getRawData()[0] == 0xFE; });
        EXPECT_EQ ((int) fe, c.expectedFE);
    }
}
