#include "update/UpdateController.h"

#include "support/SimulatedCoreFixture.h"
#include "update/FirmwareImages.h"

namespace
{
juce::String model (const char* name, int protocol, int type, const juce::String& updateFunction)
{
    return juce::String (R"({"devices":[{"devicename":")") + name + R"(","protocol":)" + juce::String (protocol)
           + R"(,"modelid":["00","01","44"],"type":)" + juce::String (type) + R"(}],"functions":[)" + updateFunction + "]}";
}
} // namespace

class UpdateControllerTest : public SimulatedCoreFixture
{
protected:
    UpdateController& open (const juce::String& updateFunction, int protocol = 3, int type = 0)
    {
        writeModel ("m", model ("Alpha", protocol, type, updateFunction));
        load();
        core->currentDeviceName = "Alpha";
        update = std::make_unique<UpdateController> (*core->findFunction ("Alpha", "Update"));
        return *update;
    }

    std::unique_ptr<UpdateController> update;
};

TEST_F (UpdateControllerTest, ConfigurationComesFromTheFunction)
{
    struct Case
    {
        const char* function;
        juce::uint64 qspi;
        int interval, timeout, countdown;
    };
    const Case cases[] = {
        { R"({"name":"Update"})", 0x90040000, 100, 500, 10 },
        { R"({"name":"Update","QSPIAddress":"0x24000000","timeInterval":0,"ackTimeout":-1,"postUpdateCountdown":0})",
          0x24000000, 0, -1, 10 },
        { R"({"name":"Update","QSPIAddress":"24000000","timeInterval":"250ms","postUpdateCountdown":"30"})", 0x24000000, 250, 500, 30 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.function);
        auto& controller = open (c.function);
        EXPECT_EQ (controller.QSPIAddress, c.qspi);
        EXPECT_EQ (controller.INTAddress, 0x24000000u);
        EXPECT_EQ (controller.timeInterval, c.interval);
        EXPECT_EQ (controller.ackTimeout, c.timeout);
        EXPECT_EQ (controller.postUpdateCountdown, c.countdown);
        EXPECT_EQ (controller.communicator, nullptr);
    }
}

TEST_F (UpdateControllerTest, OutdatedOnlyWhenTheLatestIsGreater)
{
    struct Case
    {
        UpdateController::Version current;
        const char* latest;
        bool outdated;
    };
    const Case cases[] = {
        { { 1, 2, 3 }, "1.10.0", true },
        { { 1, 10, 0 }, "1.2.3", false },
        { { 1, 2, 3 }, "V1.2.3 build 9", false },
        { { 1, 2, 3 }, "V2.0.10 build 7", true },
        { { 0, 0, 1 }, "0.0.0", false },
        { { 0, 0, 1 }, "1.2", false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.latest);
        auto& controller = open (R"({"name":"Update"})");
        EXPECT_EQ (controller.getFirmwareVersionString(), "Unknown");
        controller.setFirmwareVersionCode (0, c.current[0], c.current[1], c.current[2]);
        controller.setFirmwareLatestVersionCode (c.latest);
        EXPECT_EQ (controller.IsNeedToUpdateFW(), c.outdated);
        EXPECT_EQ (controller.outdated, c.outdated);
    }

    auto& controller = open (R"({"name":"Update"})");
    controller.setFirmwareLatestVersionCode ("V2.0.10 build 7");
    EXPECT_EQ (controller.latestVersion, (UpdateController::Version { 2, 0, 10 }));
    EXPECT_TRUE (controller.latestVersionKnown);
    controller.setFirmwareLatestVersionCode ("1.2");
    EXPECT_EQ (controller.latestVersion, (UpdateController::Version {}));
    EXPECT_FALSE (controller.latestVersionKnown);

    controller.setFirmwareVersionCode (0, 1, 0, 12);
    EXPECT_EQ (controller.getFirmwareVersionString(), "1.0.12");
}

TEST_F (UpdateControllerTest, AnImageIsCutIntoItsMessages)
{
    auto& controller = open (R"({"name":"Update"})");
    // Stray bytes before the first F0 and between messages are dropped.
    const juce::uint8 image[] = { 0x11, 0x22, 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x44, 0x00, 0x0A, 0x01, 0xF7,
                                  0x33, 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x44, 0x00, 0x0B, 0x02, 0x05, 0xF7,
                                  0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x44, 0xF7 };
    controller.setFirmwareDatas ({ verifiedImage (juce::MemoryBlock (image, sizeof (image))) });

    ASSERT_EQ (controller.packets.size(), 3);
    EXPECT_EQ (controller.packets[0], juce::MemoryBlock (image + 2, 11));
    EXPECT_EQ (controller.packets[1], juce::MemoryBlock (image + 14, 12));
    EXPECT_EQ (controller.packets[2], juce::MemoryBlock (image + 26, 8));
    EXPECT_TRUE (controller.firmwareReady);
    EXPECT_FALSE (controller.firmwareUnavailable);

    controller.updating = true; // taken in while an update runs: ignored
    controller.setFirmwareDatas ({ verifiedImage (juce::MemoryBlock (image + 2, 11)) });
    EXPECT_EQ (controller.packets.size(), 3);
}

TEST_F (UpdateControllerTest, OnlyIntactImagesOfTheConnectedModelAreTaken)
{
    const juce::uint8 frame[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x44, 0x00, 0x0B, 0x01, 0x10, 0xF7 };
    const juce::MemoryBlock good (frame, sizeof (frame));
    auto changed = [&] (auto change)
    {
        auto item = verifiedImage (good);
        change (item);
        return item;
    };
    auto withByte = [&] (int index, juce::uint8 value)
    {
        juce::MemoryBlock bytes (good);
        bytes[(size_t) index] = (char) value;
        return verifiedImage (bytes);
    };

    struct Case
    {
        const char* name;
        juce::Array<FirmwareItem> items;
        bool taken;
    };
    const Case cases[] = {
        { "verified, digest in upper case", { verifiedImage (good) }, true },
        { "digest in lower case", { changed ([] (FirmwareItem& i) { i.checksum = i.checksum.toLowerCase(); }) }, true },
        { "not verified", { changed ([] (FirmwareItem& i) { i.verified = false; }) }, false },
        { "size other than listed", { changed ([] (FirmwareItem& i) { i.bytes += 1; }) }, false },
        { "digest of other bytes", { changed ([] (FirmwareItem& i) { i.checksum = juce::MD5 (juce::MemoryBlock (4)).toHexString(); }) }, false },
        { "no digest", { changed ([] (FirmwareItem& i) { i.checksum = "[]"; }) }, false },
        { "another model's packets", { withByte (6, 0x45) }, false },
        { "another maker's packets", { withByte (2, 0x3C) }, false },
        { "a data byte above 7F", { withByte (10, 0x90) }, false },
        { "no complete message", { verifiedImage (juce::MemoryBlock (frame, 6)) }, false },
        { "one good and one damaged image", { verifiedImage (good), changed ([] (FirmwareItem& i) { i.bytes = 3; }) }, false },
        { "nothing at all", {}, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& controller = open (R"({"name":"Update"})");
        controller.setFirmwareDatas (c.items);
        EXPECT_EQ (controller.firmwareReady, c.taken);
        EXPECT_EQ (controller.firmwareUnavailable, ! c.taken);
        EXPECT_EQ (controller.packets.isEmpty(), ! c.taken);
    }
}

TEST_F (UpdateControllerTest, VersionQueryFitsTheModel)
{
    struct Case
    {
        int protocol, type;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { 3, 0, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x44, 0x00, 0x08, 0x00, 0xF7 } },
        { 3, 2, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x44, 0x00, 0x08, 0xF7 } },
        { 6, 2, { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x44, 0x08, 0xF7 } },
        { 3, 1, {} },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.protocol) + "/" + juce::String (c.type));
        open (R"({"name":"Update"})", c.protocol, c.type);
        SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Alpha"));
        ASSERT_TRUE (connect());
        synth.received.clear();

        core->updateController->queryFirmwareVersion();
        rig.settle();
        if (c.expected.empty())
        {
            EXPECT_TRUE (synth.received.empty());
            continue;
        }
        ASSERT_EQ (synth.received.size(), 1u);
        const auto& sent = synth.received[0];
        EXPECT_EQ (std::vector<int> (sent.getRawData(), sent.getRawData() + sent.getRawDataSize()), c.expected);
    }
}

TEST_F (UpdateControllerTest, ConnectProbeAsksThreeTimesUntilAModeReplyComes)
{
    open (R"({"name":"Update"})");
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Alpha"));
    ASSERT_TRUE (connect());
    synth.inject (SimulatedInstrument::Fault::drop, 10, 0);
    synth.received.clear();

    // The mode replies reach the controller that the core created on connecting.
    auto& connected = *core->updateController;
    connected.startConnectModeProbe();
    rig.advance (5000, 100);
    EXPECT_EQ (synth.countReceived (0x02), 3);
    EXPECT_FALSE (connected.modeReplySeen);

    synth.clearFaults();
    synth.received.clear();
    connected.startConnectModeProbe();
    rig.advance (5000, 100);
    EXPECT_EQ (synth.countReceived (0x02), 1);
    EXPECT_TRUE (connected.modeReplySeen);
}
