/*
 * Drives the core's change callback by hand and checks what it queues, stores, shows and opens.
 * The first fixture puts the cloud client, the serial monitor or the simulated ports into a state
 * and then calls the callback with that object as its source, so the effects can be checked
 * straight after the call. Tests that count tasks hold the client's queue to keep its worker from
 * taking them. The second fixture leaves the worker running against a local server and polls until
 * the whole chain has reached its end.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <juce_cryptography/juce_cryptography.h>

#include "cloud/KelvorinthCloud.h"
#include "core/CoreController.h"
#include "core/UARTMonitor.h"
#include "librarian/LibrarianController.h"
#include "settings/GeneralController.h"
#include "support/LocalCloudServer.h"
#include "support/RecordingDialogSink.h"
#include "support/SimulatedInstrument.h"
#include "support/SimulatedMidiRig.h"
#include "support/TempFolder.h"
#include "update/UpdateController.h"

namespace
{
// SetUp writes each entry as Devices/<first string>/config.json. The models differ on purpose:
// only the first has a cloud family and a Librarian function. Both need General and Update,
// because attach dereferences those two. The listpid value 256 equals 0x0100, the first product
// number watched by the serial device test.
const char* const registry[][2] = {
    { "qvlo27", R"({"devices":[{"devicename":"QV-Lo 27","protocol":3,"modelid":["00","01","27"],"cloudfamily":"synth","cloudmodel":"qvlo27"}],
                    "functions":[{"name":"General"},{"name":"Update"},{"name":"Librarian"}]})" },
    { "nv6000", R"({"devices":[{"devicename":"NV-6000","protocol":3,"modelid":["00","01","60"],"cloudmodel":"nv6000",
                                "type":1,"listpid":[256]}],
                    "functions":[{"name":"General"},{"name":"Update"}]})" },
};

// The conversion turns these tables into separate files and stores each path as a property, for
// example qvlo27_krandavex_patch_settings. One test deletes that file, so the table name has to
// stay in step with the key used there.
const char* const genericDatabase = R"(
CREATE TABLE krandavex_global_settings (name TEXT, def INTEGER);
CREATE TABLE krandavex_patch_parameters (name TEXT);
CREATE TABLE krandavex_patch_sequence_parameters (name TEXT);
CREATE TABLE krandavex_patch_settings (name TEXT);
CREATE TABLE krandavex_atrophy_settings (name TEXT);
INSERT INTO krandavex_global_settings VALUES ('Tempo', 120);
)";

// Hashes the bytes on disk at the moment of the call, so a checksum taken before a file is altered
// no longer matches it afterwards. The digits come out in lower case.
juce::String md5Of (const juce::File& file)
{
    return juce::MD5 (file).toHexString();
}
} // namespace

/** The singleton core with the controllers of a connection but no ports, unless a test plugs
    in a simulated instrument. */
class CoreControllerEventsTest : public ::testing::Test
{
public: // the case tables arrange through these
    // The model files have to be on disk before initialize is given their folder. The cloud
    // pointer is borrowed from the core and is valid only until TearDown deletes the singleton.
    void SetUp() override
    {
        for (auto& model : registry)
            temp.write ("Devices/" + juce::String (model[0]) + "/config.json", model[1]);
        core = CoreController::getInstance();
        core->initialize (temp.file ("Devices"), temp.file ("settings"));
        cloud = core->cloudClient.get();
    }

    // The core goes first, and the rig settles while it still exists as a member of the fixture.
    // Both raw pointers dangle after this.
    void TearDown() override
    {
        CoreController::deleteInstance();
        rig.settle();
    }

    // Builds the state of a connection without opening a port. The name must be in the registry
    // with both functions, since the results of findFunction are dereferenced unchecked.
    // Controllers from an earlier call are replaced.
    void attach (const juce::String& deviceName)
    {
        core->currentDeviceName = deviceName;
        core->updateController = std::make_unique<UpdateController> (*core->findFunction (deviceName, "Update"));
        core->generalController = std::make_unique<GeneralController> (*core->findFunction (deviceName, "General"));
    }

    // SQLite creates the file on first use. If the name already holds these tables, the first
    // CREATE fails and sqlite3_exec stops there, so the existing file keeps its content and its
    // checksum. The case loops call this repeatedly with one name.
    juce::File makeDatabase (const juce::String& name, const char* sql) const
    {
        const auto file = temp.file ("downloads/" + name);
        file.getParentDirectory().createDirectory();
        sqlite3* database = nullptr;
        sqlite3_open (file.getFullPathName().toRawUTF8(), &database);
        sqlite3_exec (database, sql, nullptr, nullptr, nullptr);
        sqlite3_close (database);
        return file;
    }

    // Plain text that SQLite refuses to read. Its checksum can still be listed correctly, so
    // verification passes and the failure comes from the conversion.
    juce::File makeBrokenDatabase (const juce::String& name) const
    {
        const auto file = temp.file ("downloads/" + name);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("not a database");
        return file;
    }

    // Writes the three records a finished download leaves behind. The keys belong to qvlo27
    // whichever device is attached, so an NV-6000 case runs with records of the other model
    // present.
    void store (const juce::String& name, const juce::String& path, const juce::String& checksum)
    {
        core->saveStringToAppProperties ("qvlo27_database", name);
        core->saveStringToAppProperties ("qvlo27_databaseFilePath", path);
        core->saveStringToAppProperties ("qvlo27_databaseChecksum", checksum);
    }

    // The suffix carries its own underscore: "_database" reads qvlo27_database.
    juce::String stored (const juce::String& suffix) { return core->getStringFromAppProperties ("qvlo27" + suffix); }

    // Puts the client in the state after a finished lookup: logged in, lookup done, and one listed
    // file. An empty checksum stands for a listing without one.
    void listDatabase (const juce::String& name, const juce::String& checksum)
    {
        cloud->loggedIn = true;
        cloud->databaseLookupDone = true;
        cloud->setDatabaseListing (name, checksum);
    }

    // Calls the listener directly instead of waiting for a broadcast, so the core has reacted by
    // the time this returns. The pointer passed tells the core who changed; other tests pass the
    // serial monitor or the core itself.
    void cloudMessage() { core->changeListenerCallback (cloud); }

    // Counts the waiting tasks and also the current one, because a task added to an idle client
    // may become current at once and then no longer appear in the queue.
    int queued (ACTION_TYPE action) const
    {
        int count = 0;
        for (auto& task : cloud->getQueuedTasks())
            count += task.action == action ? 1 : 0;
        return count + (cloud->getCurrentAction() == action ? 1 : 0);
    }

    TempFolder temp;
    RecordingDialogSink dialogs;
    SimulatedMidiRig rig;
    CoreController* core = nullptr;
    KelvorinthCloud* cloud = nullptr;
};

TEST_F (CoreControllerEventsTest, TheDownloadIndicatorFollowsTheCloudsFlag)
{
    attach ("QV-Lo 27");
    cloud->databaseDownloadRunning = true;
    cloudMessage();
    EXPECT_TRUE (core->databaseDownloadRunning);
    // Compared exactly, so the core has to assign 1.1 and later 0.0 rather than step towards them.
    EXPECT_EQ (core->busyProgress, 1.1);
    EXPECT_EQ (core->busyText, "Downloading database...");

    cloud->databaseDownloadRunning = false;
    cloudMessage();
    EXPECT_EQ (core->busyProgress, 0.0);
    EXPECT_TRUE (core->busyText.isEmpty());
}

TEST_F (CoreControllerEventsTest, TheDatabaseLookupIsQueuedOnceWhenTheFirmwareIsCurrent)
{
    const auto hold = cloud->holdQueue(); // the worker leaves the queue as the core made it
    struct Case
    {
        int device[3];
        const char* latest;
        bool queued;
    };
    // A device newer than the published version also counts as current: 1.3.0 against v1.2.9
    // queues the lookup, which needs the leading v ignored and the second number to outweigh the
    // third. 1.2.2 is behind 1.2.3 and must be updated first. An empty latest version queues
    // nothing, even though it is flagged as known.
    const Case cases[] = {
        { { 1, 2, 3 }, "1.2.3", true },
        { { 1, 3, 0 }, "v1.2.9", true },
        { { 1, 2, 2 }, "1.2.3", false },
        { { 1, 2, 3 }, "", false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.latest);
        // Drops the previous case's tasks and its databaseCheckQueued flag. It must come before
        // attach, because it also deletes the controllers.
        core->resetControllers();
        attach ("QV-Lo 27");
        core->updateController->setFirmwareVersionCode (0, c.device[0], c.device[1], c.device[2]);
        cloud->loggedIn = true;
        cloud->latestFirmwareKnown = true;
        cloud->setLatestFirmwareVersion (c.latest);
        cloudMessage();
        cloudMessage(); // a message without news changes nothing
        EXPECT_EQ (core->databaseCheckQueued, c.queued);
        EXPECT_EQ (queued (ACTION_DATABASE_LOOKUP), c.queued ? 1 : 0);
    }
}

TEST_F (CoreControllerEventsTest, TheInstrumentsVersionReplyQueuesTheLookupOnlyWhenCurrent)
{
    const auto hold = cloud->holdQueue(); // the worker leaves the queue as the core made it
    attach ("QV-Lo 27");
    core->updateController->setFirmwareVersionCode (0, 1, 0, 0);
    core->checkDatabaseVersionIfFirmwareUpToDate(); // latest not known yet
    EXPECT_FALSE (core->databaseCheckQueued);

    core->updateController->setFirmwareLatestVersionCode ("1.0.1");
    core->checkDatabaseVersionIfFirmwareUpToDate();
    EXPECT_FALSE (core->databaseCheckQueued);

    core->updateController->setFirmwareVersionCode (0, 1, 0, 1);
    core->checkDatabaseVersionIfFirmwareUpToDate();
    core->checkDatabaseVersionIfFirmwareUpToDate();
    EXPECT_TRUE (core->databaseCheckQueued);
    EXPECT_EQ (queued (ACTION_DATABASE_LOOKUP), 1);
}

TEST_F (CoreControllerEventsTest, ALookupResultDownloadsConvertsOrStopsByTheRecords)
{
    const auto hold = cloud->holdQueue(); // the worker leaves the queue as the core made it
    // How the recorded checksum relates to the file: its real MD5, a value that cannot match, or
    // an empty record.
    enum Checksum { same, other, none };
    struct Case
    {
        // The fields from storedName to changeDatabase arrange the case; the last two are the
        // outcome. The field download expects one queued download task, and box expects one
        // dialog.
        const char* what;
        const char* device;
        const char* storedName;
        Checksum storedChecksum;
        bool listedChecksum, deleteDatabase, deleteTable, changeDatabase;
        bool download, box;
    };
    // A different name, a different checksum or a missing file leads to a download. If only a
    // converted table is missing, the recorded file is converted again on the spot, which shows
    // the box without a download. That shortcut needs the file to match its recorded checksum
    // still, so the last case downloads instead. Two empty checksums count as equal.
    const Case cases[] = {
        { "everything current", "QV-Lo 27", "qvlo.db", same, true, false, false, false, false, false },
        { "no checksum anywhere", "QV-Lo 27", "qvlo.db", none, false, false, false, false, false, false },
        { "a model without databases", "NV-6000", "older.db", other, true, false, false, false, false, false },
        { "another listed name", "QV-Lo 27", "older.db", same, true, false, false, false, true, false },
        { "another listed checksum", "QV-Lo 27", "qvlo.db", other, true, false, false, false, true, false },
        { "recorded file deleted", "QV-Lo 27", "qvlo.db", same, true, true, false, false, true, false },
        { "a table deleted", "QV-Lo 27", "qvlo.db", same, true, false, true, false, false, true },
        { "a table deleted, the file changed since", "QV-Lo 27", "qvlo.db", same, true, false, true, true, true, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        core->resetControllers();
        dialogs.requests.clear();
        attach (c.device);
        const auto database = makeDatabase ("qvlo.db", genericDatabase);
        const auto checksum = md5Of (database);
        // Converting first means that every table file and its stored path exist. Each case then
        // takes away only what it is about.
        ASSERT_TRUE (core->parseDatabaseQVLO (database.getFullPathName()));
        store (c.storedName, database.getFullPathName(),
               c.storedChecksum == same ? checksum : c.storedChecksum == other ? juce::String ("0123") : juce::String());
        // The checksum and the records were taken above, so they go on describing the file after
        // it is gone.
        if (c.deleteDatabase)
            database.deleteFile();
        // The path comes from the property written by the conversion, so the test does not depend
        // on where the core puts its table files.
        if (c.deleteTable)
            juce::File (core->getStringFromAppProperties ("qvlo27_krandavex_patch_settings")).deleteFile();
        // One extra byte changes the MD5 while the record and the listing still agree with each
        // other, so only hashing the file itself reveals the change.
        if (c.changeDatabase)
            database.appendText ("-");
        listDatabase ("qvlo.db", c.listedChecksum ? checksum : juce::String());

        cloudMessage();
        EXPECT_EQ (queued (ACTION_DATABASE_DOWNLOAD), c.download ? 1 : 0);
        EXPECT_EQ (dialogs.requests.size(), c.box ? 1u : 0u);
        if (c.changeDatabase)
        {
            // The record of the altered file is dropped as well, so that it is not taken for a
            // usable database later.
            EXPECT_TRUE (stored ("_databaseFilePath").isEmpty());
        }
    }
}

// Starts where the worker leaves off, with a saved file and a raised flag, and follows it to the
// records, the table files and the box.
TEST_F (CoreControllerEventsTest, ADownloadedDatabaseIsVerifiedConvertedAndRecorded)
{
    attach ("QV-Lo 27");
    const auto database = makeDatabase ("qvlo.db", genericDatabase);
    // Listed in upper case, while md5Of gives lower case, so the comparison has to ignore case for
    // the file to be accepted.
    listDatabase ("qvlo.db", md5Of (database).toUpperCase());
    cloud->databaseDownloadDone = true;
    cloud->setDownloadedDatabasePath (database.getFullPathName());
    cloudMessage();

    // The core lowers the flag itself; otherwise the next cloud message would process the same
    // file again.
    EXPECT_FALSE (cloud->databaseDownloadDone);
    EXPECT_EQ (stored ("_database"), "qvlo.db");
    EXPECT_EQ (stored ("_databaseFilePath"), database.getFullPathName());
    EXPECT_TRUE (core->areDatabaseCsvArtifactsPresent ("qvlo27", false));
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].title, "Database Updated");
    EXPECT_EQ (dialogs.requests[0].text, "The device database has been updated. Please reconnect your device.");

    dialogs.answer (0);
    EXPECT_TRUE (core->reconnectPending);
}

/** A database that fails is not fetched again at every message, only once the listing changes. */
TEST_F (CoreControllerEventsTest, AFailedDatabaseIsNotDownloadedAgainUntilTheListingChanges)
{
    const auto hold = cloud->holdQueue(); // the worker leaves the queue as the core made it
    struct Case
    {
        const char* what;
        bool broken;
        bool checksumMatches;
    };
    // The two cases fail at different stages. The first file matches its listed checksum and is
    // refused by the conversion; the second is listed with 32 f digits and is refused before it.
    const Case cases[] = { { "conversion fails", true, true }, { "checksum does not match", false, false } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        core->resetControllers();
        // The remembered failure is cleared too, because both cases list the name bad.db and the
        // second must start out able to download.
        core->failedDatabase = {};
        dialogs.requests.clear();
        attach ("QV-Lo 27");
        const auto database = c.broken ? makeBrokenDatabase ("bad.db") : makeDatabase ("bad.db", genericDatabase);
        const auto checksum = c.checksumMatches ? md5Of (database) : juce::String ("ffffffffffffffffffffffffffffffff");

        listDatabase ("bad.db", checksum);
        cloudMessage();
        ASSERT_EQ (queued (ACTION_DATABASE_DOWNLOAD), 1);

        cloud->forgetInstrument(); // the worker takes the task and saves the file
        // The listing is set again after forgetInstrument, so the next message finds both a
        // listing and a finished download.
        listDatabase ("bad.db", checksum);
        cloud->databaseDownloadDone = true;
        cloud->setDownloadedDatabasePath (database.getFullPathName());
        cloudMessage();
        // Either reading means that nothing was recorded.
        EXPECT_TRUE (stored ("_database").isEmpty() || stored ("_database") == "no value");
        EXPECT_FALSE (core->areDatabaseCsvArtifactsPresent ("qvlo27", false));
        EXPECT_TRUE (dialogs.requests.empty());

        // The listing still differs from the records here, so only the remembered failure keeps
        // these messages from queuing another download.
        cloudMessage();
        cloudMessage();
        EXPECT_EQ (queued (ACTION_DATABASE_DOWNLOAD), 0);

        // The checksum is carried over unchanged, so a new name alone is enough to lift the block.
        cloud->setDatabaseListing ("fixed.db", cloud->copyResults().latestDatabaseChecksum);
        cloudMessage();
        EXPECT_EQ (queued (ACTION_DATABASE_DOWNLOAD), 1);
    }
}

// The lowered flag is the sign of the handover: with it down, a later message finds no finished
// download.
TEST_F (CoreControllerEventsTest, DownloadedFirmwareIsHandedOverOnce)
{
    attach ("QV-Lo 27");
    cloud->loggedIn = true;
    cloud->firmwareDownloadDone = true;
    cloudMessage();
    EXPECT_FALSE (cloud->firmwareDownloadDone);
}

//==============================================================================
namespace
{
/** A sysfs tty entry of a USB serial device of the maker. */
void addSerialPort (const TempFolder& temp, const juce::String& name, const char* product)
{
    // Mirrors the sysfs layout: the tty's "device" link leads to the interface folder, and the
    // vendor and product files lie in the parent of that folder. A scanner has to follow the link
    // and go up one level. The ids are hex text ending in a newline.
    auto usbDevice = temp.file ("sys/devices/usb1/" + name);
    auto interface = usbDevice.getChildFile ("1-1:1.0");
    interface.createDirectory();
    usbDevice.getChildFile ("idVendor").replaceWithText ("2c4a\n");
    usbDevice.getChildFile ("idProduct").replaceWithText (juce::String (product) + "\n");
    auto tty = temp.file ("sys/class/tty/" + name);
    tty.createDirectory();
    interface.createSymbolicLink (tty.getChildFile ("device"), true);
}
} // namespace

/** Only the loss of the serial device the connection uses resets the controllers, and the
    window is asked to leave its pages first. */
TEST_F (CoreControllerEventsTest, SerialDeviceChangesResetOnlyALostSerialConnection)
{
    struct Case
    {
        const char* what;
        bool demo;
        const char* serialPortPath;
        const char* remainingProduct; // the serial device still listed, if any
        bool reset;
    };
    // An empty path means the connection does not use a serial port, so losing one is of no
    // concern to it. In the second case product 0100 is listed as ttyACM0, the path in use, and
    // the connection stays. In the third only 0101 remains, listed as ttyACM1, so the path in use
    // is gone. Demo mode stays although nothing is listed.
    const Case cases[] = {
        { "MIDI instrument, last serial device gone", false, "", nullptr, false },
        { "serial instrument, another serial device gone", false, "/dev/ttyACM0", "0100", false },
        { "serial instrument's own device gone", false, "/dev/ttyACM0", "0101", true },
        { "serial instrument, every serial device gone", false, "/dev/ttyACM0", nullptr, true },
        { "demo mode", true, "/dev/ttyACM0", nullptr, false },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new folder for each case, so no port of an earlier case is still listed.
        TempFolder sys;
        if (c.remainingProduct != nullptr)
            addSerialPort (sys, juce::String (c.remainingProduct) == "0100" ? "ttyACM0" : "ttyACM1", c.remainingProduct);
        core->uartMonitor = std::make_unique<UARTMonitor> (UsbSerialPortScanner (sys.file ("sys/class/tty"), "/dev"));
        // Both products carry the same model name, so the name alone cannot tell whether the unit
        // in use is still there.
        core->uartMonitor->setWatchedDevices ({ VMUARTDevices { "NV-6000", 0x0100, {} }, VMUARTDevices { "NV-6000", 0x0101, {} } });
        // Scans once on this thread, so the monitor's list is up to date before the callback reads
        // it.
        core->uartMonitor->poll();

        attach ("NV-6000");
        core->hasUpdate = true;
        core->demoMode = c.demo;
        core->serialPortPath = c.serialPortPath;
        // Any value other than 255 would do: a reset returns the mode to 255, so the two outcomes
        // can be told apart.
        core->currentMode = 49;
        bool controllersAliveAtHook = false;
        int hookCalls = 0;
        core->onReturnToWelcome = [&]
        {
            ++hookCalls;
            controllersAliveAtHook = core->updateController != nullptr;
        };

        core->changeListenerCallback (core->uartMonitor.get());

        EXPECT_EQ (hookCalls, c.reset ? 1 : 0);
        // The hook must run while the controllers still exist, because the window's pages may be
        // using them. Without a reset the hook never runs and the flag stays false.
        EXPECT_EQ (controllersAliveAtHook, c.reset);
        EXPECT_EQ (core->updateController == nullptr, c.reset);
        EXPECT_EQ (core->hasUpdate, ! c.reset);
        EXPECT_EQ (core->currentMode, c.reset ? 255 : 49);
        EXPECT_EQ (core->serialPortPath.isEmpty(), c.reset || juce::String (c.serialPortPath).isEmpty());
        // The hook captures locals of this loop pass by reference, so it has to be removed before
        // they go out of scope.
        core->onReturnToWelcome = nullptr;
        core->resetControllers();
    }
}

TEST_F (CoreControllerEventsTest, APortChangeWithoutAnyInputClosesThePorts)
{
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("QV-Lo 27"));
    ASSERT_TRUE (core->setCurrentConnectedDeviceNameByIndex (0));
    rig.settle();
    // Moves the mode away from 255, so that the check at the end proves a change.
    core->currentMode = 0;

    synth.unplug();
    // Passing the core as the source is how a change in the MIDI ports is announced.
    core->changeListenerCallback (core);
    EXPECT_EQ (core->midiInput, nullptr);
    EXPECT_EQ (core->midiOutput, nullptr);
    EXPECT_EQ (core->currentMode, 255);
}

// Walks through a reboot in three steps: an expected disconnection that is ignored, a poll that
// finds no input, and a poll that finds the instrument again and opens both of its ports.
TEST_F (CoreControllerEventsTest, ARebootedInstrumentGetsItsPortsBackDuringAnUpdate)
{
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("QV-Lo 27"));
    ASSERT_TRUE (core->setCurrentConnectedDeviceNameByIndex (0));
    rig.settle();
    auto& update = *core->updateController;
    update.updating = true;

    update.rebootPending = true; // it disconnects by itself: nothing is touched
    synth.unplug();
    core->changeListenerCallback (core);
    EXPECT_FALSE (core->isTimerRunning());
    // The input object is kept although its port has gone, since a reboot the update asked for is
    // not treated as a loss.
    EXPECT_NE (core->midiInput, nullptr);

    update.rebootPending = false;
    core->changeListenerCallback (core); // no input at all yet: wait for the next poll
    EXPECT_TRUE (core->isTimerRunning());
    EXPECT_FALSE (rig.ports.isInputOpen (synth.getPortIdentifier()));

    synth.plugIn();
    core->changeListenerCallback (core);
    EXPECT_TRUE (rig.ports.isInputOpen (synth.getPortIdentifier()));
    EXPECT_TRUE (rig.ports.isOutputOpen (synth.getPortIdentifier()));
    EXPECT_TRUE (core->isTimerRunning());
    // The timer is still running after the ports are back, so it is stopped here to keep it from
    // firing during teardown.
    core->stopTimer();
}

TEST_F (CoreControllerEventsTest, TwoUnitsOfOneModelAreNotPairedCrosswiseDuringAnUpdate)
{
    SimulatedInstrument synth (rig.ports, core->getDeviceByName ("QV-Lo 27"));
    ASSERT_TRUE (core->setCurrentConnectedDeviceNameByIndex (0));
    rig.settle();
    core->updateController->updating = true;
    synth.unplug();

    // Outputs list unit 30 then unit 31; inputs list unit 31 then unit 30.
    rig.ports.addPort ({ "QV-Lo 27", "31-1" }, true, false);
    // The two flags of addPort are input and output. Pairing by position would join input 31-1
    // with output 30-0, the first of each list. The identifiers of unit 31 differ too, 31-1 and
    // 31-0, so only the part before the dash can bring its ports together.
    rig.ports.addPort ({ "QV-Lo 27", "30-0" }, true, true);
    rig.ports.addPort ({ "QV-Lo 27", "31-0" }, false, true);
    core->changeListenerCallback (core);

    EXPECT_TRUE (rig.ports.isOutputOpen ("31-0"));
    EXPECT_TRUE (rig.ports.isInputOpen ("31-1"));
    EXPECT_FALSE (rig.ports.isInputOpen ("30-0"));
    core->stopTimer();
}

/** The core against the local cloud server, with the real worker. */
class DatabaseChainTest : public CoreControllerEventsTest
{
protected:
    void SetUp() override
    {
        CoreControllerEventsTest::SetUp();
        // The base SetUp has to run first, because it creates the client that is redirected here.
        // The short pause and timeout keep failed requests from slowing the tests.
        cloud->setService ({ server.rootUrl(), LocalCloudServer::clientId, LocalCloudServer::clientSecret });
        cloud->retryPauseMs = 5;
        cloud->connectionTimeoutMs = 1000;
    }

    // The worker is stopped first, with up to 20 seconds to finish its request, so that it is not
    // running while the core is deleted.
    void TearDown() override
    {
        cloud->stopThread (20000);
        CoreControllerEventsTest::TearDown();
    }

    // Size and checksum in the reply are computed from the very bytes served, so the file passes
    // verification even when its content is no database. The listed filename differs from the one
    // in the URL, which shows which of the two gets recorded.
    void publish (const juce::File& database)
    {
        database.loadFileAsData (served);
        server.serveFile ("/files/qvlo27.db", served);
        server.route ("/api/v2/firmware/zandorvik/synth/qvlo27/latest",
                      { 200, ("{\"version\":\"1.2.3\",\"binaries\":[{\"filename\":\"krandavex_qvlo27.db\",\"downloadUrl\":\""
                              + server.baseUrl() + "/files/qvlo27.db\",\"bytes\":" + juce::String ((int) served.getSize())
                              + ",\"checksum\":\"" + juce::MD5 (served).toHexString() + "\"}]}").toStdString() });
    }

    /** Connects with current firmware and lets the chain run until the condition holds. */
    bool connectAndRunUntil (const std::function<bool()>& condition)
    {
        // The order matters: the reset drops the instrument's tasks and controllers, so the
        // controllers and then the firmware request have to follow it. Version 1.2.3 equals the
        // published one, which lets the chain go on to the database.
        core->resetControllers();
        attach ("QV-Lo 27");
        core->updateController->setFirmwareVersionCode (0, 1, 2, 3);
        cloud->setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", "synth", "qvlo27");
        return runUntil (condition);
    }

    // Waits for at most 4000 rounds of 5 ms, about 20 seconds plus the settling. Settling lets the
    // worker's messages reach the core. The condition is evaluated again at the end, so it must
    // have no side effects.
    bool runUntil (const std::function<bool()>& condition)
    {
        for (int i = 0; i < 4000 && ! condition(); ++i)
        {
            rig.settle();
            juce::Thread::sleep (5);
        }
        return condition();
    }

    bool idle() const { return cloud->getCurrentAction() == ACTION_NONE && cloud->getQueuedTasks().isEmpty(); }
    // Counted by the server, so it shows real requests rather than queued tasks.
    int downloads() const { return server.countRequests ("/files/qvlo27.db"); }

    LocalCloudServer server;
    juce::MemoryBlock served;
};

// The firmware is current, so the database is looked up, downloaded, verified, converted, and the
// user is told.
TEST_F (DatabaseChainTest, ACurrentInstrumentGetsItsDatabaseEndToEnd)
{
    publish (makeDatabase ("served.db", genericDatabase));
    // The box is the last step of the chain, so once it is there the records and files can be
    // checked.
    ASSERT_TRUE (connectAndRunUntil ([this] { return ! dialogs.requests.empty(); }));
    EXPECT_EQ (dialogs.requests[0].title, "Database Updated");
    EXPECT_EQ (stored ("_database"), "krandavex_qvlo27.db");
    EXPECT_EQ (stored ("_databaseChecksum"), juce::MD5 (served).toHexString());
    EXPECT_TRUE (core->areDatabaseCsvArtifactsPresent ("qvlo27", false));
    EXPECT_EQ (downloads(), 1);
}

// A database that cannot be converted is not fetched at every message, but again at the next
// connection.
TEST_F (DatabaseChainTest, AFailedDatabaseIsFetchedAgainOnlyAtTheNextConnection)
{
    publish (makeBrokenDatabase ("served.db"));
    // An idle worker means the file has been fetched, not that the core has handled the result;
    // the settling that follows takes care of that.
    ASSERT_TRUE (connectAndRunUntil ([this] { return downloads() == 1 && idle(); }));
    rig.settle();
    cloudMessage();
    cloudMessage();
    ASSERT_TRUE (runUntil ([this] { return idle(); }));
    EXPECT_EQ (downloads(), 1);
    EXPECT_TRUE (dialogs.requests.empty());
    EXPECT_FALSE (core->areDatabaseCsvArtifactsPresent ("qvlo27", false));

    // Connecting again lifts the block although the server still offers the same file, so the
    // count goes from 1 to 2.
    ASSERT_TRUE (connectAndRunUntil ([this] { return downloads() == 2 && idle(); }));
}
