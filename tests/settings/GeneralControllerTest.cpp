/*
 * Checks how the general controller reads settings: it loads defaults from a table, asks each kind
 * of model with its own request, and turns the replies into value lists or value properties.
 * Factory reset, acknowledgements and keep-alive are covered as well. The first fixture builds a
 * controller of its own and passes reply bytes directly to its handlers. The later tests use an
 * exchange fixture in which a simulated instrument answers, so requests, waits and replies run in
 * order on simulated time.
 */
#include "settings/GeneralController.h"

#include "devices/ToolIdentifiers.h"
#include "devices/ToolPacking.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "settings/GlobalBlockLayouts.h"
#include "settings/GlobalSettingsExchangeFixture.h"
#include "support/SimulatedCoreFixture.h"
#include "update/UpdateController.h"

using Bytes = juce::Array<juce::uint8>;

namespace
{
// The functions text is placed into the JSON array as it is, so a caller can pass several objects
// separated by commas.
juce::String model (const char* name, const char* m2, const char* functions)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":3,"modelid":["00","01",")" + m2
           + R"("],"cloudmodel":"m"}],"functions":[)" + functions + "]}";
}

// Builds a value entry from name and value pairs. The returned var takes shared ownership of the
// new object, so nobody has to delete it.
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
    // The block may hold bytes of 0x80 and above, such as the 0xF6 used below, which cannot stand
    // inside a system exclusive message. It is therefore packed before it is added.
    message.addArray (Zandorvik::Tool::packBulkDumpDataKEM350 (block.begin(), block.size()));
    message.add (0xF7);
    return message;
}
} // namespace

class GeneralControllerTest : public SimulatedCoreFixture
{
protected:
    // Writes and loads the model, then builds a controller on its General function. No instrument
    // is connected and the controller is separate from the core's own. The reference is valid
    // until the next call replaces it.
    GeneralController& open (const juce::String& json, const juce::String& deviceName)
    {
        writeModel ("m", json);
        load();
        // Set before the controller is built, since without a connection nothing else in this
        // helper names the current device.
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
    // Types 1 and 5 read the table, type 0 ignores it even though a path is given. A missing file
    // and a missing path both leave the list empty.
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
        // The folder keeps its files from case to case, so the table must be deleted for the case
        // that expects none.
        if (c.writeTable)
            temp.write ("Devices/m/globals.csv", table);
        else
            temp.file ("Devices/m/globals.csv").deleteFile();

        auto& controller = open (model ("Alpha", "20", c.function), "Alpha");
        controller.initialize();
        EXPECT_EQ (controller.values.size(), c.values);
        // Index 1 exists only when the table was read. 5 is the default in its second row, which
        // shows that the order of rows is kept.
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
    // Index 2 picks 0x0C. Index 7 lies beyond the four bytes and gives 0. The list "1,9,2" drops
    // the 9 and joins the others as decimal text, "11,12", while index2 fills the separate
    // property value2.
    controller.setEntireParameterSettings (block, 4);

    // Nodes are found by the identifier derived from the setting's name, not by the name itself.
    auto node = [] (const char* name) { return GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (name)); };
    EXPECT_EQ ((int) node ("single")["value"], 0x0C);
    EXPECT_EQ ((int) node ("outside")["value"], 0);
    EXPECT_EQ (node ("listed")["value"].toString(), "11,12");
    EXPECT_EQ ((int) node ("listed")["value2"], 0x0A);
    EXPECT_EQ (controller.entireData, (juce::Array<int> { 0x0A, 0x0B, 0x0C, 0x0D }));
    // The flag stays off because the model is no drum machine; the next test covers the other
    // case.
    EXPECT_FALSE (controller.awaitingDrumAck);
    EXPECT_FALSE (GeneralController::getValueByIdFromMasterData ("ID_missing").isValid());
}

TEST_F (GeneralControllerTest, ADrumMachineReadsItsSequencerGlobalsAfterTheSettings)
{
    writeModel ("qdr", model ("QDR", "53", R"({"name":"General","type":0},{"name":"Sequencer","type":10})"));
    load();
    // Must exist before connect(). It is a local here, and its list is emptied so that the one
    // request triggered below can be counted.
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("QDR"));
    ASSERT_TRUE (connect());
    synth.received.clear();

    const juce::uint8 block[] = { 0x01 };
    // The core's own controller is used, because the step that follows goes through the core's
    // sequencer controller.
    core->generalController->setEntireParameterSettings (block, 1);
    rig.settle();
    // Storing the settings of a drum machine has a second stage: request 0x77 goes out, the wait
    // for the acknowledgement is noted, and the sequencer controller marks its global data as
    // loading.
    EXPECT_TRUE (core->generalController->awaitingDrumAck);
    ASSERT_EQ (synth.received.size(), 1u);
    EXPECT_EQ (synth.packetOf (synth.received[0]), 0x77);
    EXPECT_TRUE (core->sequencerController->isLoadingGlobalData);
}

TEST_F (GeneralControllerTest, BlockRepliesFillTheValueList)
{
    auto& controller = open (model ("VESKAR", "42", R"({"name":"General","type":0})"), "VESKAR");
    // "05" appears twice on purpose: one record in the reply has to fill both entries.
    for (auto command : { "05", "28", "05" })
        controller.values.add (object ({ { "cmd", command }, { "value", 0 } }));

    // After the packet number 0x76 come records of a command and its data. 05 has one data byte,
    // 0x10. 28 has two, which combine as seven-bit halves: 128 + 1 = 0x81.
    const juce::uint8 veskar[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x42, 0x00, 0x76, 0x05, 0x10, 0x28, 0x01, 0x01, 0xF7 };
    controller.onReceiveVeskarEntireData (veskar, (int) sizeof (veskar));
    EXPECT_EQ ((int) controller.values[0]["value"], 0x10);
    EXPECT_EQ ((int) controller.values[1]["value"], 0x81);
    EXPECT_EQ ((int) controller.values[2]["value"], 0x10);

    Bytes kem350;
    kem350.insertMultiple (0, 0, 40);
    kem350.set (5, 0x01); // preset 257: number 57 of bank 2
    kem350.set (6, 0x01);
    // 1234 is split into two bytes, lowest first. The list holds it divided by ten without the
    // rest, so 123 is expected.
    kem350.set (13, 1234 & 0xFF);
    kem350.set (14, 1234 >> 8);
    kem350.set (20, 2);
    // 0xF6 is read as a signed byte: 246 - 256 = -10.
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
    // 235 bytes are one short of a full block, so the reply is dropped as a whole and the list
    // stays empty instead of being filled in part.
    yf35.insertMultiple (0, 0x11, 235);
    controller.values.clear();
    const auto shortReply = settingsReply (0x41, 0x74, 0x03, yf35);
    controller.onReceiveSettingDataYF35 (shortReply.begin(), shortReply.size());
    EXPECT_TRUE (controller.values.isEmpty());

    // The last missing byte makes 236 and the same handler accepts the block. Its distinct value
    // 0x22 shows that the final byte is kept in yf35SectionB.
    yf35.add (0x22);
    const auto fullReply = settingsReply (0x41, 0x74, 0x03, yf35);
    controller.onReceiveSettingDataYF35 (fullReply.begin(), fullReply.size());
    ASSERT_EQ (controller.values.size(), 42);
    // This entry spans two bytes of 0x11, hence 0x1111, while the last entry is a single byte.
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
    // Puts the controller in the state it has while a request is out: entries 1 and 2 are awaited,
    // starting at index 1. The reply holds values without identifiers, so this state alone tells
    // where they belong.
    controller.busy = true;
    controller.batchIds = { 1, 2 };
    controller.batchSize = 2;
    controller.batchStart = 1;

    // Two bytes per value with the lowest first: 34 12 is 0x1234 and 05 00 is 5. The rest fills
    // the group up to the seven bytes that are packed into eight.
    const juce::uint8 values[] = { 0x34, 0x12, 0x05, 0x00, 0, 0, 0 };
    Bytes message { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x3E, 0x7F, 0x50, 0x0C, 0x00 };
    juce::uint8 packed[8];
    SampleController::PackSysexData (values, packed, 7);
    message.addArray (&packed[0], 8);
    message.addArray ({ 0x00, 0xF7 });

    controller.onReceiveKem27Parameter (message.begin(), message.size());
    // Entry 0 lies before the start of the batch and must not change.
    EXPECT_EQ ((int) controller.values[0]["value"], 0);
    EXPECT_EQ ((int) controller.values[1]["value"], 0x1234);
    EXPECT_EQ ((int) controller.values[2]["value"], 5);
    // Finishing the batch clears both the identifiers and the busy mark; with the mark left set,
    // the controller would still count as waiting.
    EXPECT_TRUE (controller.batchIds.isEmpty());
    EXPECT_FALSE (controller.busy);
}

TEST_F (GeneralControllerTest, MiniPresetMessagesAreKeptOnlyWhenAskedFor)
{
    writeModel ("m", model ("Mini", "51", R"({"name":"General","type":0})"));
    load();
    core->currentDeviceName = "Mini";
    // The messages enter through the core, so the controller under test has to be the core's own.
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

    // Announces one preset, which opens the buffer for a limited number of messages. Far more are
    // streamed than the limit allows, and the size shows where the controller stopped: the limit
    // times the 16 bytes of the message.
    controller.expectMiniPresets (1);
    stream (1000);
    EXPECT_EQ (controller.saveBuffer.size(), GeneralController::maxMessagesPerMiniPreset * bytes.size());

    // A request for all presets can bring no more than ten presets' worth.
    controller.saveBuffer.clear();
    // A request for 50 is cut to the maximum per request. The stream has to be longer than that
    // limit, or the buffer would not fill up.
    controller.expectMiniPresets (50);
    stream (2000);
    EXPECT_EQ (controller.saveBuffer.size(),
               GeneralController::maxMiniPresetsPerRequest * GeneralController::maxMessagesPerMiniPreset * bytes.size());
}

//==============================================================================
using GeneralControllerExchangeTest = GlobalSettingsExchangeFixture;

TEST_F (GeneralControllerExchangeTest, EachModelAsksForItsGlobalsInItsOwnWay)
{
    // The request for the "Globals" file uses the frame of a file transfer with 0x03 at index 10.
    // "BIN " and the padded name follow, then three zero bytes and F7.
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
    // The models with protocol 5 ask with 0x77 and two selector bytes, 74 03 for one and 7E 03 for
    // the others. Those asking with 0x75 send no selectors, and protocol 2 also leaves out the
    // byte between model and packet number. An empty entry stands for a model that sends no global
    // request.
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
            // The KEM 27 reads its parameters one by one; it never asks for a block or for "Globals".
            EXPECT_EQ (requestsWithPacket (0x75) + requestsWithPacket (0x77), 0);
            // Other files may be requested, so the names are compared: seven characters from index
            // 16, after the 12 fixed bytes and "BIN ".
            for (auto& request : dumpFrames (instrument.received, 0x03))
                EXPECT_NE (Bytes (request.begin() + 16, 7), ascii ("Globals"));
            continue;
        }
        ASSERT_FALSE (instrument.received.empty());
        // Just the first message is compared, as a model may send more after its request.
        EXPECT_EQ (bytesOf (instrument.received.front()), c.expected);
    }
}

TEST_F (GeneralControllerExchangeTest, RequestsAreMoreThanASecondApartAndNoneInDemo)
{
    connectTo (connectedModel ("QV-Lo", 3, "20"), "QV-Lo");
    general().readGlobalParameters();
    // Exactly the interval is still too early, because the gap has to be greater. The refused read
    // does not restart the wait either, or the one a millisecond later would be refused too.
    rig.advance (GeneralController::readIntervalMs);
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (requestsWithPacket (0x75), 1) << "1000 ms apart";
    rig.advance (1);
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (requestsWithPacket (0x75), 2) << "1001 ms apart";

    // The instrument goes away before demo mode starts. A read in demo then leaves lastReadTime at
    // 0, so it ends before the time is noted.
    synth.reset();
    ASSERT_TRUE (core->gotoDemoDeviceByName ("QV-Lo"));
    core->generalController->readGlobalParameters();
    EXPECT_EQ (core->generalController->lastReadTime, 0);
}

TEST_F (GeneralControllerExchangeTest, EntireSettingsVeskarRecordsAndTheOrnaBlockArriveAndGoBack)
{
    connectTo (connectedModel ("Alpha", 3, "20"), "Alpha");
    // What is stored here is what the simulated instrument answers to the next read. The same
    // member takes the data back when a block is written.
    globals->settings = { 0x05, 0x06, 0x07 };
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (general().entireData, (juce::Array<int> { 5, 6, 7 }));

    connectTo (connectedModel ("VESKAR", 3, "42"), "VESKAR");
    general().values = { object ({ { "cmd", "05" }, { "value", 0 } }), object ({ { "cmd", "28" }, { "value", 0 } }) };
    // The same record format as in the direct test, now carried by a real request and reply: 28 01
    // 01 again gives 0x81.
    globals->settings = { 0x05, 0x10, 0x28, 0x01, 0x01 };
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ ((int) general().values[0]["value"], 0x10);
    EXPECT_EQ ((int) general().values[1]["value"], 0x81);

    connectTo (connectedModel ("ORNA", 3, "39"), "ORNA");
    // The head comes first, followed by the values in steps of five, so the last of the twenty is
    // 19 * 5 = 95.
    Bytes orna { 0x11 };
    for (int i = 0; i < GlobalBlockLayouts::ornaValueCount; ++i)
        orna.add ((juce::uint8) (i * 5));
    globals->settings = orna;
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (general().ornaHead, 0x11);
    EXPECT_EQ (general().ornaValues[19], 95);

    // 300 does not fit into seven bits and goes out as 127. The expected block changes at index 1
    // because index 0 is the head.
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
    // Three defective replies follow: a block of nine bytes, a frame with no block at all, and one
    // that ends before its second selector byte. The values set above must survive them untouched.
    Bytes shortBlock { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x78, 0x74, 0x03 };
    shortBlock.addArray (SimulatedGlobalSettings::packed (Bytes { 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    shortBlock.add (0xF7);
    sendRaw (shortBlock);
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x78, 0x74, 0x03, 0xF7 });
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x41, 0x00, 0x78, 0x74, 0xF7 });
    EXPECT_EQ (general().values, (juce::Array<juce::var> { 1, 2, 3 }));

    globals->settings.insertMultiple (0, 0x22, GlobalBlockLayouts::yf35BlockSize);
    // The fault alters a byte of the next reply but not its length, so the full list of 42 entries
    // is still built.
    instrument.inject (SimulatedInstrument::Fault::garble);
    general().readGlobalParameters();
    rig.settle();
    EXPECT_EQ (general().values.size(), 42) << "a garbled byte changes a value, not the shape";

    connectTo (connectedModel ("VESKAR", 3, "42"), "VESKAR");
    general().values = { object ({ { "cmd", "28" }, { "value", 9 } }) };
    // Command 28 needs two data bytes. With none or one of them the record is ignored and the 9
    // stays.
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x42, 0x00, 0x76, 0x28, 0xF7 });
    sendRaw ({ 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x42, 0x00, 0x76, 0x28, 0x01, 0xF7 });
    EXPECT_EQ ((int) general().values[0]["value"], 9);
}

TEST_F (GeneralControllerExchangeTest, FactoryResetPerModel)
{
    // What follows the reset message once the wait is over. The choice selects both the delay and
    // the expectations at the end of the loop.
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
    // Most rows send 0x7D; three send a packet number of their own and trigger nothing later.
    // "Alpha" appears twice to show the two stages: the first ends in a disconnection, the second
    // adds a 00 byte and reads the globals again instead.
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
        // The stage mark is used up by the reset, so a following reset starts with the first stage
        // again.
        EXPECT_FALSE (general().factoryResetSecondStage);
        EXPECT_FALSE (core->reconnectPending) << "nothing more until the wait is over";

        // The quiet models have no wait of their own; the shorter delay is used to show that
        // nothing happens then.
        const int wait = c.after == After::disconnects ? GeneralController::factoryResetDisconnectDelayMs
                                                       : GeneralController::factoryResetReadDelayMs;
        // One millisecond before the end nothing has been sent and the output is still open. The
        // single millisecond after it brings the change, which pins the delay exactly.
        rig.advance (wait - 1);
        EXPECT_EQ (instrument.received.size(), 1u);
        EXPECT_TRUE (core->midiOutput != nullptr);
        rig.advance (1);

        EXPECT_EQ (requestsWithPacket (0x75), c.after == After::rereads ? 1 : 0);
        EXPECT_EQ (core->midiOutput == nullptr, c.after == After::disconnects);
        // Both active outcomes leave a reconnection pending with its countdown set, whether the
        // ports were closed or the globals read again.
        EXPECT_EQ (core->reconnectPending, c.after != After::staysQuiet);
        EXPECT_EQ (core->reconnectWaitSeconds, c.after != After::staysQuiet ? GeneralController::factoryResetRestartCount : 0);
        // Taken back by hand so that the check before the wait starts from false in the next case.
        core->reconnectPending = false;
    }
}

namespace
{
// Records the restore requests and counts the import steps instead of carrying them out, so the
// decisions can be seen without any files.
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
    // A second controller on the same function, owned by the test so that it can be destroyed in
    // the middle of a wait.
    auto controller = std::make_unique<FactoryPatternController> (function);
    // With the confirmation given and a factory pattern in the model, the reset starts with the
    // presets. The reset message itself is held back, and factoryResetRequested remembers that it
    // is due.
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
    // The longer of the two delays, so a reread after 500 ms would also have shown up. The reset
    // message was sent once, but nothing follows it, as the wait ended with its controller.
    rig.advance (GeneralController::factoryResetDisconnectDelayMs);
    EXPECT_EQ (synth->countReceived (0x7D), 1);
    EXPECT_EQ (requestsWithPacket (0x75), 0);
    EXPECT_FALSE (core->reconnectPending);

    // A new connection meanwhile: the old wait does not cut it.
    general().restoreFactorySettings();
    // The wait belongs to the connection on which it was started. Raising the number before the
    // time is up makes it stale, so it must neither read nor disconnect.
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
    // With no import running an acknowledgement has no effect; once the flag is set, one
    // acknowledgement leads to one import step.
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
    // The byte goes out when the setting is on, an update function exists and no update is
    // running. Each of the other rows breaks one of these conditions and expects 0.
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
        // The timer runs according to the model's keepalive entry alone; the conditions about
        // updates are checked on the tick.
        EXPECT_EQ (general().isTimerRunning(), c.keepAlive);
        if (c.keepAlive)
        {
            EXPECT_EQ (general().getTimerInterval(), GeneralController::keepAliveIntervalMs);
        }
        // Set after connecting, so the timer is already running and the tick itself has to hold
        // the byte back.
        if (c.updating)
            core->updateController->updating = true;
        // The callback is called directly, without waiting for the timer. Three ticks must give
        // three bytes, and a controller with keep-alive off must stay silent even when called.
        for (int tick = 0; tick < 3; ++tick)
            general().timerCallback();
        rig.settle();
        // Counts messages made of the single byte 0xFE, the MIDI active sensing status. The size
        // test keeps out longer messages that merely begin differently.
        const auto fe = std::count_if (instrument.received.begin(), instrument.received.end(),
                                       [] (const juce::MidiMessage& m) { return m.getRawDataSize() == 1 && m.getRawData()[0] == 0xFE; });
        EXPECT_EQ ((int) fe, c.expectedFE);
    }
}
