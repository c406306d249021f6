#include "support/SimulatedCoreFixture.h"

#include "cloud/KelvorinthCloud.h"
#include "core/UARTMonitor.h"
#include "devices/Constants.h"
#include "librarian/LibrarianController.h"
#include "sequencer/SequencerController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "update/UpdateController.h"

namespace
{
// A protocol-3 model without an update-mode port, and a protocol-2 model with one.
const char* kem27Json = R"({"devices":[{"devicename":"Kem 27","protocol":3,"modelid":["00","01","3E"],
    "cloudfamily":"synth","cloudmodel":"kem27","type":0}],
    "functions":[{"name":"General","type":0},{"name":"PatchSettings","type":0},{"name":"Librarian","type":0},
                 {"name":"Update","type":0}]})";

const char* proTwoJson = R"({"devices":[{"devicename":"Pro Two","aliasname":["Pro Two Update","P2"],
    "aliasindfu":"Pro Two Update","protocol":2,"modelid":["00","01","33"],"listpid":["0100"],
    "cloudfamily":"drum","cloudmodel":"protwo","type":0}],
    "functions":[{"name":"General","type":0},{"name":"Sequencer","type":0},{"name":"Update","type":0}]})";

// Two models behind one port name, told apart by the product identifier.
const char* twinsJson = R"({"devices":[
    {"devicename":"Twin A","aliasname":["Twin"],"protocol":3,"modelid":["00","01","50"],"listpid":["00D2"]},
    {"devicename":"Twin B","aliasname":["Twin"],"protocol":3,"modelid":["00","01","51"],"listpid":["00D3"]}],
    "functions":[{"name":"General","type":0}]})";

// A protocol-0 model: its version query and reply are fixed texts of their own.
const char* lumoJson = R"({"devices":[{"devicename":"Lumo R","protocol":0,"modelid":["00","7F","00"],
    "cloudmodel":"lumor","type":0}],"functions":[{"name":"General","type":2},{"name":"Update","type":0}]})";

// A model without an Update function still reports its version when connected.
const char* plainJson = R"({"devices":[{"devicename":"Plain","protocol":3,"modelid":["00","01","52"],"type":0}],
    "functions":[{"name":"General","type":0}]})";

using Bytes = SimulatedInstrument::Bytes;
} // namespace

class CoreConnectionTest : public SimulatedCoreFixture
{
protected:
    void SetUp() override
    {
        writeModel ("kem27", kem27Json);
        writeModel ("protwo", proTwoJson);
        writeModel ("twins", twinsJson);
        writeModel ("lumo", lumoJson);
        writeModel ("plain", plainJson);
        load();
    }

    std::unique_ptr<SimulatedInstrument> plugIn (const juce::String& model, juce::String portName = {},
                                                 juce::String identifier = {})
    {
        return std::make_unique<SimulatedInstrument> (rig.ports, core->getDeviceByName (model), portName, identifier);
    }
};

TEST_F (CoreConnectionTest, AProtocol3ModelIsRecognisedConnectedAndAsked)
{
    auto synth = plugIn ("Kem 27");
    synth->setFirmwareVersion (1, 2, 3);
    synth->mode = 0x10;

    ASSERT_EQ (core->getCurrentOutputDevice().size(), 1);
    ASSERT_TRUE (connect (0));

    EXPECT_EQ (core->currentDeviceName, "Kem 27");
    EXPECT_TRUE (rig.ports.isInputOpen (synth->getPortIdentifier()));
    EXPECT_TRUE (rig.ports.isOutputOpen (synth->getPortIdentifier()));
    EXPECT_TRUE (core->hasGeneral && core->hasPatchSettings && core->hasLibrarian && core->hasUpdate);
    EXPECT_FALSE (core->hasSequencer || core->hasPreset || core->hasSample);
    EXPECT_NE (core->generalController, nullptr);
    EXPECT_NE (core->patchSettingsController, nullptr);
    EXPECT_NE (core->librarianController, nullptr);
    ASSERT_NE (core->updateController, nullptr);
    EXPECT_EQ (core->sequencerController, nullptr);

    // The version query goes out once, with the device byte of a protocol-3 model; without an
    // update-mode port the mode probe follows. Both replies come back through the dispatch.
    EXPECT_EQ (synth->countReceived (0x08), 1);
    EXPECT_GE (synth->countReceived (0x02), 1);
    EXPECT_EQ (synth->received.front().getRawData()[7], 0x7F);
    EXPECT_TRUE (core->updateController->currentVersionKnown);
    EXPECT_EQ (core->updateController->getFirmwareVersionString(), "1.2.3");
    EXPECT_EQ (core->currentMode, 0x10);

    EXPECT_EQ (core->cloudClient->getCurrentAction(), ACTION_LATEST_FIRMWARE);
    EXPECT_EQ (core->cloudClient->getCurrentModel(), "kem27");
    EXPECT_EQ (core->getCurrentConnectedDevice().devicename, "Kem 27");
}

TEST_F (CoreConnectionTest, AModelWithoutUpdateFunctionIsAskedForItsVersionToo)
{
    auto plain = plugIn ("Plain");
    ASSERT_TRUE (connect (0));
    EXPECT_EQ (core->currentDeviceName, "Plain");
    EXPECT_EQ (core->updateController, nullptr);
    EXPECT_EQ (plain->countReceived (0x08), 1);
}

TEST_F (CoreConnectionTest, AProtocol2ModelIsAskedForItsVersionOnlyOutsideItsUpdateMode)
{
    auto drum = plugIn ("Pro Two");
    drum->setFirmwareVersion (2, 0, 7);
    ASSERT_TRUE (connect (0));

    EXPECT_EQ (core->currentDeviceName, "Pro Two");
    EXPECT_TRUE (core->hasGeneral && core->hasSequencer && core->hasUpdate);
    EXPECT_NE (core->sequencerController, nullptr);
    EXPECT_EQ (drum->countReceived (0x08), 1);
    EXPECT_EQ (drum->countReceived (0x02), 0); // it has an update-mode port: no mode probe
    EXPECT_EQ (drum->received.front().getRawData()[7], 0x08); // no device byte below protocol 3
    EXPECT_EQ (core->currentMode, 255);
    EXPECT_EQ (core->updateController->getFirmwareVersionString(), "2.0.7");

    // The same instrument after restarting into its update mode, under its update port name.
    drum.reset();
    core->knownPortNames.addIfNotAlreadyThere ("Pro Two Update");
    auto updating = plugIn ("Pro Two", "Pro Two Update");
    ASSERT_TRUE (connect (0));
    EXPECT_EQ (core->currentDeviceName, "Pro Two");
    EXPECT_EQ (core->currentMode, 49);
    EXPECT_TRUE (updating->received.empty());
}

TEST_F (CoreConnectionTest, AProtocol0ModelAnswersWithItsVersionText)
{
    auto lumo = plugIn ("Lumo R");
    lumo->setFirmwareVersion (3, 1, 4);
    ASSERT_TRUE (connect (0));

    ASSERT_EQ (lumo->received.size(), 1u); // the fixed query, and no mode probe
    EXPECT_EQ (lumo->received.front().getRawDataSize(), 13);
    EXPECT_EQ (core->currentMode, 255);
    EXPECT_EQ (core->updateController->getFirmwareVersionString(), "3.1.4");
}

TEST_F (CoreConnectionTest, ControllersOfAModelWithGeneralAndUpdateExistBeforeTheVersionQuery)
{
    // The query is sent by the update controller, so it cannot precede it; the general controller
    // was initialised before, having read its (missing) table.
    auto synth = plugIn ("Kem 27");
    ASSERT_TRUE (connect (0));
    EXPECT_NE (core->generalController, nullptr);
    EXPECT_EQ (synth->countReceived (0x08), 1);
}

TEST_F (CoreConnectionTest, TheDemoBuildsTheControllersAndSendsNothing)
{
    auto synth = plugIn ("Pro Two");
    ASSERT_TRUE (core->gotoDemoDeviceByName ("P2"));

    EXPECT_TRUE (core->demoMode);
    EXPECT_EQ (core->currentDeviceName, "P2"); // an alias stays an alias
    EXPECT_TRUE (core->hasGeneral && core->hasSequencer && core->hasUpdate);
    EXPECT_NE (core->sequencerController, nullptr);
    EXPECT_EQ (core->getCurrentConnectedDevice().devicename, "Pro Two");
    EXPECT_EQ (core->currentMode, 255);

    core->sendMidiMessageNow (synth->frame (0x08));
    rig.settle();
    EXPECT_TRUE (synth->received.empty());
    EXPECT_FALSE (rig.ports.isInputOpen (synth->getPortIdentifier()));
    EXPECT_EQ (core->cloudClient->getCurrentAction(), ACTION_NONE);

    EXPECT_FALSE (core->gotoDemoDeviceByName ("Nobody"));
    EXPECT_TRUE (core->demoMode); // a failed demo entry changes nothing
    EXPECT_EQ (core->currentDeviceName, "P2");
}

TEST_F (CoreConnectionTest, RejectInDemoTellsTheUserOnlyInDemoMode)
{
    EXPECT_FALSE (core->rejectInDemo ("Firmware update"));
    EXPECT_TRUE (dialogs.requests.empty());

    ASSERT_TRUE (core->gotoDemoDeviceByName ("Kem 27"));
    EXPECT_TRUE (core->rejectInDemo ("Firmware update"));
    ASSERT_EQ (dialogs.requests.size(), 1u);
    const auto& box = dialogs.requests.front();
    EXPECT_EQ (box.icon, MessageBoxIconType::InfoIcon);
    EXPECT_EQ (box.title, "Not available in demo");
    EXPECT_EQ (box.text, "Firmware update needs a connected Kem 27. Connect the device to use this feature.");
    EXPECT_EQ (box.buttons, juce::StringArray ({ "OK" }));
}

TEST_F (CoreConnectionTest, TheProductIdentifierDecidesBetweenModelsOfOnePortName)
{
    core->knownPortNames.add ("Twin");
    const std::pair<const char*, const char*> cases[] = {
        { "usb:VID_2C4A&PID_00D3", "Twin B" },
        { "usb:vid_2c4a&pid_00d2", "Twin A" },
        { "usb:PID_0099", "Twin A" }, // listed by neither: the first in registry order
        { "20-0", "Twin A" },
    };
    for (auto& [identifier, expected] : cases)
    {
        auto twin = plugIn ("Twin A", "Twin", identifier);
        ASSERT_TRUE (connect (0)) << identifier;
        EXPECT_EQ (core->currentDeviceName, juce::String (expected)) << identifier;
        core->disconnectMidiDevices();
    }

    EXPECT_EQ (core->resolveDeviceNameByPortInfo ("Kem 27", "usb:PID_00D3"), "Kem 27");
    EXPECT_EQ (core->resolveDeviceNameByPortInfo ("Pro Two Update", ""), "Pro Two");
    EXPECT_EQ (core->resolveDeviceNameByPortInfo ("Unknown Synth", ""), "Unknown Synth");
}

TEST_F (CoreConnectionTest, TwoUnitsOfOneModelArePairedByTheirDevice)
{
    // Each unit is one ALSA client with one port; listed one after the other.
    auto first = plugIn ("Kem 27", {}, "30-0");
    auto second = plugIn ("Kem 27", {}, "31-0");

    ASSERT_TRUE (connect (0));
    EXPECT_TRUE (rig.ports.isOutputOpen ("30-0"));
    EXPECT_TRUE (rig.ports.isInputOpen ("30-0"));
    EXPECT_FALSE (rig.ports.isInputOpen ("31-0"));

    ASSERT_TRUE (connect (1));
    EXPECT_TRUE (rig.ports.isOutputOpen ("31-0"));
    EXPECT_TRUE (rig.ports.isInputOpen ("31-0"));
    EXPECT_FALSE (rig.ports.isInputOpen ("30-0"));
}

TEST_F (CoreConnectionTest, WithoutADevicePartTheLastInputOfTheNameIsTaken)
{
    rig.ports.addPort ({ "Kem 27", "out-a" }, false, true);
    rig.ports.addPort ({ "Kem 27", "in-a" }, true, false);
    rig.ports.addPort ({ "Kem 27", "in-b" }, true, false);

    ASSERT_TRUE (connect (0));
    EXPECT_TRUE (rig.ports.isInputOpen ("in-b"));
    EXPECT_FALSE (rig.ports.isInputOpen ("in-a"));
}

TEST_F (CoreConnectionTest, FailedConnectionsReportFalse)
{
    // An output without an input of its name: the name of the chosen port is kept.
    rig.ports.addPort ({ "Kem 27", "40-0" }, false, true);
    EXPECT_FALSE (connect (0));
    EXPECT_EQ (core->currentDeviceName, "Kem 27");
    EXPECT_FALSE (core->hasGeneral);
    rig.ports.removePort ("40-0");

    // A port that another application holds.
    auto synth = plugIn ("Kem 27");
    rig.ports.setOpenRefused (synth->getPortIdentifier(), true);
    EXPECT_FALSE (connect (0));
    EXPECT_EQ (core->generalController, nullptr);

    // Beyond the MIDI ports and without serial devices.
    EXPECT_FALSE (connect (5));
    EXPECT_FALSE (connect (-1));
}

TEST_F (CoreConnectionTest, AnIndexPastTheMidiPortsPicksASerialDevice)
{
    TempFolder sysfs;
    auto usbDevice = sysfs.file ("devices/usb1/ttyACM0");
    auto interface = usbDevice.getChildFile ("1-1:1.0");
    interface.createDirectory();
    usbDevice.getChildFile ("idVendor").replaceWithText ("2c4a\n");
    usbDevice.getChildFile ("idProduct").replaceWithText ("0100\n");
    sysfs.file ("class/tty/ttyACM0").createDirectory();
    interface.createSymbolicLink (sysfs.file ("class/tty/ttyACM0/device"), true);

    core->uartMonitor = std::make_unique<UARTMonitor> (UsbSerialPortScanner (sysfs.file ("class/tty"), "/dev"));
    core->uartMonitor->setWatchedDevices ({ VMUARTDevices { "Pro Two", 0x0100, {} } });
    core->uartMonitor->poll();

    auto synth = plugIn ("Kem 27");
    ASSERT_TRUE (connect (1));
    EXPECT_EQ (core->currentDeviceName, "Pro Two");
    EXPECT_EQ (core->serialPortPath, "/dev/ttyACM0");
    EXPECT_EQ (core->currentMode, 49);
    EXPECT_EQ (core->midiInput, nullptr);
    EXPECT_TRUE (core->hasUpdate);
    EXPECT_EQ (core->cloudClient->getCurrentModel(), "protwo");
    EXPECT_FALSE (connect (2));
}

TEST_F (CoreConnectionTest, DisconnectingClosesThePortsAndKeepsTheControllers)
{
    auto synth = plugIn ("Kem 27");
    ASSERT_TRUE (connect (0));

    core->disconnectMidiDevices();
    EXPECT_EQ (core->midiInput, nullptr);
    EXPECT_EQ (core->midiOutput, nullptr);
    EXPECT_FALSE (rig.ports.isInputOpen (synth->getPortIdentifier()));
    EXPECT_NE (core->generalController, nullptr);
    EXPECT_TRUE (core->currentDeviceName.isEmpty()); // an idle update controller exists

    // While an update runs the name stays, for the instrument's return.
    core->currentDeviceName = "Kem 27";
    core->updateController->updating = true;
    core->disconnectMidiDevices();
    EXPECT_EQ (core->currentDeviceName, "Kem 27");
    core->updateController->updating = false;
}

TEST_F (CoreConnectionTest, ASecondConnectionSeesNoTrafficFromTheFirst)
{
    auto first = plugIn ("Kem 27", {}, "50-0");
    auto second = plugIn ("Kem 27", {}, "51-0");
    ASSERT_TRUE (connect (0));

    // Pending for the first unit: a queued write, a held parameter message, gathered replies,
    // and a reply still on its way to the dispatch.
    DumpFileTask write;
    write.operation = "set";
    write.fileName.addArray ((const juce::uint8*) "Globals         ", 16);
    write.data.addArray ({ 1, 2, 3 });
    write.dataCopy = write.data;
    write.size = 3;
    core->dumpFileQueue.add (write);
    core->sendMidiMessageNow (first->frame (0x50, { 0x01, 0x02 }));
    ASSERT_EQ (core->heldMessages.size(), 1);
    core->gatherIncoming = true;
    core->gatherBuffer.add (first->frame (0x03, { 0x21 }));
    first->send (first->frame (0x03, { 0x20 }));
    rig.ports.waitUntilDelivered();

    const auto startGeneration = core->dumpFileStartGeneration;
    const auto completionGeneration = core->dumpFileCompletionGeneration;
    const int firstReceived = (int) first->received.size();

    second->inject (SimulatedInstrument::Fault::drop, 100); // whatever arrives now is the first's
    ASSERT_TRUE (connect (1));
    EXPECT_TRUE (core->dumpFileQueue.isEmpty());
    EXPECT_TRUE (core->heldMessages.isEmpty());
    EXPECT_TRUE (core->gatherBuffer.isEmpty());
    EXPECT_FALSE (core->gatherIncoming);
    EXPECT_NE (core->dumpFileStartGeneration, startGeneration);
    EXPECT_NE (core->dumpFileCompletionGeneration, completionGeneration);
    EXPECT_EQ (core->currentMode, 255); // neither the first's gathered 21 nor its late 20

    // The second unit's acknowledgements move nothing of the first's.
    second->send (juce::MidiMessage::createSysExMessage (Bytes ({ 0x7E, 0x00, 0x7F, 0x00 }).begin(), 4));
    core->timerCallback();
    rig.settle();
    for (auto& message : second->received)
        EXPECT_NE (second->packetOf (message), 0x50);
    EXPECT_EQ (second->countReceived (0x08), 1);
    EXPECT_EQ ((int) first->received.size(), firstReceived);
}
