#include "update/UpdateController.h"

#include "core/UARTMonitor.h"
#include "support/SimulatedBootloader.h"
#include "support/SimulatedCoreFixture.h"
#include "update/FirmwareImages.h"

namespace
{
juce::String model (const juce::String& name, int type = 2)
{
    return R"({"devices":[{"devicename":")" + name + R"(","protocol":3,"modelid":["00","01","46"],"type":)" + juce::String (type) + R"(,"listpid":["0x0100"],
                           "cloudfamily":"synth","cloudmodel":"gamma"}],
               "functions":[{"name":"Update","QSPIAddress":"0x90040000","INTAddress":"24000000"}]})";
}

juce::MemoryBlock pattern (size_t size, int seed)
{
    juce::MemoryBlock bytes (size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char) ((i * 13 + (size_t) seed) & 0xFF);
    return bytes;
}

SimulatedBootloader::Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return SimulatedBootloader::Bytes (data, data + block.getSize());
}
} // namespace

/** The serial update path of the controller: the core's serial monitor lists the simulated
    bootloader's terminal as the instrument's USB serial port. */
class UpdateControllerSerialTest : public SimulatedCoreFixture
{
protected:
    void open (const juce::String& name = "Gamma", int type = 2)
    {
        bootloader = std::make_unique<SimulatedBootloader>();
        temp.file ("sys").deleteRecursively();
        temp.file ("dev").deleteRecursively();
        writeModel ("gamma", model (name, type));
        load();
        core->uartMonitor = std::make_unique<UARTMonitor> (UsbSerialPortScanner (temp.file ("sys/class/tty"), temp.file ("dev").getFullPathName()));
        core->uartMonitor->setWatchedDevices ({ VMUARTDevices { name, 0x0100, {} } });
        core->uartMonitor->addChangeListener (core);
    }

    /** The instrument's USB serial port appears: sysfs lists it, and its device node is the bootloader's terminal. */
    void plugInSerialPort()
    {
        auto usbDevice = temp.file ("sys/devices/usb1/1-1");
        auto interface = usbDevice.getChildFile ("1-1:1.0");
        interface.createDirectory();
        usbDevice.getChildFile ("idVendor").replaceWithText ("2c4a\n");
        usbDevice.getChildFile ("idProduct").replaceWithText ("0100\n");
        auto tty = temp.file ("sys/class/tty/ttyACM0");
        tty.createDirectory();
        interface.createSymbolicLink (tty.getChildFile ("device"), true);
        temp.file ("dev").createDirectory();
        juce::File (bootloader->getPortPath()).createSymbolicLink (portNode(), true);
        core->uartMonitor->poll();
        rig.settle();
    }

    juce::File portNode() const { return temp.file ("dev/ttyACM0"); }

    UpdateController& update() { return *core->updateController; }

    void giveImages (const juce::Array<juce::MemoryBlock>& images)
    {
        juce::Array<FirmwareItem> items;
        for (auto& image : images)
            items.add (verifiedImage (image));
        update().setFirmwareDatas (items);
        ASSERT_TRUE (update().firmwareReady);
    }

    /** Runs the message thread until the update no longer runs; the transfer itself runs on real threads. */
    void waitForTheEnd()
    {
        const auto end = juce::Time::getMillisecondCounter() + 20000;
        while (update().updating && juce::Time::getMillisecondCounter() < end)
        {
            rig.settle();
            juce::Thread::sleep (1);
        }
        rig.settle();
    }

    std::vector<int> blockLengths() const
    {
        std::vector<int> lengths;
        for (auto& command : bootloader->commands())
            if (command.opcode == 0x31)
                lengths.push_back (command.length);
        return lengths;
    }

    std::unique_ptr<SimulatedBootloader> bootloader;
};

TEST_F (UpdateControllerSerialTest, AConnectedSerialInstrumentGetsBothImagesAndIsAskedForItsVersion)
{
    struct Case
    {
        const char* name;
        std::vector<int> blocks; // of the 100-byte QSPI image, then of the 40-byte internal one
    };
    const Case cases[] = { { "Gamma", { 100, 40 } }, { "NV-6000", { 32, 32, 32, 4, 32, 8 } }, { "NV-6000M MICRO", { 32, 32, 32, 4, 32, 8 } } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        open (c.name);
        plugInSerialPort();
        ASSERT_TRUE (connect (0));
        ASSERT_NE (update().communicator, nullptr);
        EXPECT_EQ (core->serialPortPath, portNode().getFullPathName());

        giveImages ({ pattern (100, 1), pattern (40, 2) });
        update().startUpdate();
        EXPECT_TRUE (update().updating);
        waitForTheEnd();

        EXPECT_EQ (bootloader->read (0x90040000, 100), bytesOf (pattern (100, 1)));
        EXPECT_EQ (bootloader->read (0x24000000, 40), bytesOf (pattern (40, 2)));
        EXPECT_EQ (bootloader->startedAt(), 0x24000000);
        EXPECT_EQ (blockLengths(), c.blocks);
        EXPECT_FALSE (update().updating);
        EXPECT_EQ (update().updateState, 0);
        EXPECT_TRUE (update().awaitingVersionAfterUpdate);
        EXPECT_FALSE (update().firmwareReady);
        EXPECT_EQ (update().progress, 1.0f);
        EXPECT_EQ (core->currentMode, 0);
        CoreController::deleteInstance();
    }
}

TEST_F (UpdateControllerSerialTest, AShortLastBlockIsFilledUpToAMultipleOfFour)
{
    struct Case
    {
        const char* name;
        std::vector<int> blocks; // of the 101-byte QSPI image, then of the 41-byte internal one
    };
    const Case cases[] = { { "Gamma", { 104, 44 } }, { "NV-6000", { 32, 32, 32, 8, 32, 12 } } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        open (c.name);
        bootloader->strictAlignment = true;
        plugInSerialPort();
        ASSERT_TRUE (connect (0));
        giveImages ({ pattern (101, 5), pattern (41, 6) });
        update().startUpdate();
        waitForTheEnd();

        EXPECT_EQ (bootloader->naksSent(), 0);
        EXPECT_EQ (blockLengths(), c.blocks);
        auto qspi = bytesOf (pattern (101, 5));
        qspi.insert (qspi.end(), 3, 0xFF);
        auto internal = bytesOf (pattern (41, 6));
        internal.insert (internal.end(), 3, 0xFF);
        EXPECT_EQ (bootloader->read (0x90040000, 104), qspi);
        EXPECT_EQ (bootloader->read (0x24000000, 44), internal);
        EXPECT_EQ (update().updateState, 0);
        EXPECT_EQ (update().progress, 1.0f);
        CoreController::deleteInstance();
    }
}

TEST_F (UpdateControllerSerialTest, StartsDuringATransferDoNotStartItAgain)
{
    open();
    plugInSerialPort();
    ASSERT_TRUE (connect (0));
    giveImages ({ pattern (2000, 3) }); // one image: the internal flash only
    update().startUpdate();
    // The dispatch calls startUpdate on the instrument's commands 05, 07 and 09 while it updates,
    // also after the bootloader has started the image and before the controller has heard of it.
    update().startUpdate();
    while (bootloader->startedAt() < 0)
        juce::Thread::sleep (1);
    juce::Thread::sleep (20);
    update().startUpdate();
    waitForTheEnd();

    EXPECT_EQ (bootloader->framesReceived (SimulatedBootloader::Stage::sync), 1);
    EXPECT_EQ (bootloader->framesReceived (SimulatedBootloader::Stage::eraseList), 1);
    EXPECT_EQ (bootloader->read (0x24000000, 2000), bytesOf (pattern (2000, 3)));
    EXPECT_EQ (bootloader->read (0x90040000, 4), SimulatedBootloader::Bytes (4, 0xFF));
    EXPECT_TRUE (update().awaitingVersionAfterUpdate);
}

TEST_F (UpdateControllerSerialTest, AFailedExchangeOrPortLeavesTheUpdateFailed)
{
    struct Case
    {
        const char* name;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        { "the port vanishes while writing",
          [this] { bootloader->inject ({ SimulatedBootloader::Stage::data, SimulatedBootloader::Fault::vanish, 1, 2 }); } },
        { "the bootloader refuses every block",
          [this] { bootloader->inject ({ SimulatedBootloader::Stage::data, SimulatedBootloader::Fault::nak, 100 }); } },
        { "the port cannot be opened", [this] { core->serialPortPath = "/nonexistent/ttyACM7"; } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        open();
        plugInSerialPort();
        ASSERT_TRUE (connect (0));
        giveImages ({ pattern (1000, 4) });
        c.breakIt();
        update().startUpdate();
        waitForTheEnd();
        EXPECT_FALSE (update().updating);
        EXPECT_EQ (update().updateState, 4);
        EXPECT_TRUE (update().firmwareReady); // the button offers the images again
        EXPECT_LT (bootloader->startedAt(), 0);
        CoreController::deleteInstance();
    }
}

TEST_F (UpdateControllerSerialTest, WithoutAPortTheSerialDeviceIsLookedForAfterTheModeQuery)
{
    struct Case
    {
        int appearsAfterMs; // -1: never
        int finalState;
    };
    const Case cases[] = { { 3000, 0 }, { -1, 4 } };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.appearsAfterMs);
        open();
        // Connected over MIDI: no serial port is known yet.
        SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Gamma"));
        ASSERT_TRUE (connect (0));
        ASSERT_EQ (update().communicator, nullptr);
        giveImages ({ pattern (500, 5) });
        synth.received.clear();

        update().startUpdate();
        rig.settle();
        EXPECT_EQ (update().updateState, 2);
        EXPECT_EQ (synth.countReceived (0x02), 1);

        if (c.appearsAfterMs >= 0)
        {
            rig.advance (c.appearsAfterMs, 10);
            EXPECT_EQ (update().updateState, 2);
            plugInSerialPort();
            rig.advance (500, 10);
            ASSERT_NE (update().communicator, nullptr);
            EXPECT_EQ (core->serialPortPath, portNode().getFullPathName());
            waitForTheEnd();
            EXPECT_EQ (bootloader->read (0x24000000, 500), bytesOf (pattern (500, 5)));
        }
        else
        {
            rig.advance (19000, 10);
            EXPECT_EQ (update().updateState, 2);
            rig.advance (1500, 10);
            EXPECT_EQ (update().communicator, nullptr);
        }
        EXPECT_EQ (update().updateState, c.finalState);
        EXPECT_FALSE (update().updating);
        CoreController::deleteInstance();
    }
}

// A type-1 model is not searched for: without its port its update fails at once, sending nothing.
TEST_F (UpdateControllerSerialTest, AModelThatIsNotSearchedForFailsWithoutItsPort)
{
    open ("Gamma", 1);
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("Gamma"));
    ASSERT_TRUE (connect (0));
    ASSERT_EQ (update().communicator, nullptr);
    giveImages ({ pattern (500, 5) });
    synth.received.clear();

    update().startUpdate();
    rig.advance (2000, 10);
    EXPECT_EQ (update().updateState, 4);
    EXPECT_FALSE (update().updating);
    EXPECT_TRUE (synth.received.empty());
}
