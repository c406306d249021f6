#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>

#include <optional>

#include "core/DumpFileQueue.h"
#include "core/GatheredReplies.h"
#include "devices/Device.h"
#include "devices/UserSettingsStore.h"
#include "platform/MidiPortSystem.h"

class GeneralController;
class PatchSettingsController;
class PolychainController;
class SequencerController;
class PresetController;
class CalibrationController;
class UpdateController;
class SampleController;
class AtrophyController;
class LibrarianController;
class WavetableController;
class WavePresetController;
class UARTMonitor;
class KelvorinthCloud;
class InternalFileLoader;

/** The process-wide connection with an instrument: registry, ports, services and the
    controllers of the connected (or demo) model. */
class CoreController : public juce::ChangeBroadcaster,
                       public juce::ChangeListener,
                       public juce::MidiInputCallback,
                       public juce::Timer
{
public:
    static CoreController* getInstance();
    /** The instance when there is one, without making one (for owners that may outlive it). */
    static CoreController* getInstanceIfExists();
    /** Deletes the instance under the creation lock; a later getInstance() makes a fresh one. */
    static void deleteInstance();

    CoreController();
    ~CoreController() override;

    //==============================================================================
    // Lifecycle
    void cleanupData();
    void cleanupControllers();
    void resetControllers();
    /** Clears every has-function flag (hasGeneral to hasWavePreset). */
    void clearFunctionFlags();
    /** The has-function flag of this registry function name; false for a name the core does not serve. */
    bool hasFunction (const juce::String& functionName) const;

    //==============================================================================
    // Registry
    /** Reads the registry shipped with the application and creates the core's services. */
    void initialize();
    /** The same, from a given registry folder and user-settings folder. */
    void initialize (const juce::File& devicesFolder, const juce::File& settingsFolder);
    void showMissingDeviceFilesWarning();

    Zandorvik::Device getDeviceByName (juce::String name);
    juce::StringArray getFunctionNamesByDeviceName (juce::String deviceName);
    /** A copy of a model's function (devicename first, then alias names); none when either is unknown. */
    std::optional<Zandorvik::Function> getOneFunctionByDeviceName (juce::String deviceName, juce::String functionName);
    /** The registry's own record of a model's function, or null. Controllers keep it while they
        live: the registry is emptied only after they are deleted. */
    Zandorvik::Function* findFunction (const juce::String& deviceName, const juce::String& functionName);
    juce::StringArray getSupportedDevicesImagePath();
    /** The drum machines, whose sequencer globals travel with the global settings. */
    static bool isDrumMachine (const juce::String& deviceName);
    /** The connected model is the KEM 27 and reports firmware 0.4 or later, which takes the next
        transfer without a pause. */
    bool hasKem27FirmwareAtLeast04() const;

    //==============================================================================
    // User settings
    juce::String getStringFromAppProperties (const juce::String& key);
    void saveStringToAppProperties (const juce::String& key, const juce::String& value);
    void saveBoolToAppProperties (const juce::String& key, bool value);
    void setLastPath (const juce::String& path);
    juce::String resolveCsvFilePath (const juce::String& tableName, const juce::String& fallbackPath);

    //==============================================================================
    // Device databases
    bool parseDatabaseKEM27 (const juce::String& databasePath);
    bool parseDatabaseQVLO (const juce::String& databasePath);
    bool areDatabaseCsvArtifactsPresent (const juce::String& cloudModel, bool isKem27);
    /** The folder of the current model's converted tables; juce::File() unless the cloud model is a plain name. */
    juce::File getConversionFolder (const juce::String& cloudModel) const;

    //==============================================================================
    // Ports, recognition, connecting and demo mode
    /** The output ports whose names are registry port names, in the system's order. */
    juce::Array<juce::MidiDeviceInfo> getCurrentOutputDevice();
    /** The input ports whose names are registry port names, in the system's order. */
    juce::Array<juce::MidiDeviceInfo> getCurrentInputDevice();
    /** The registry device name of a port: by name and alias, "PID_" deciding between models. */
    juce::String resolveDeviceNameByPortInfo (const juce::String& portName, const juce::String& portIdentifier);
    /** Prepares the direct route to the output with this identifier; none on this platform. */
    void refreshMacDirectSendEndpoint (const juce::String& portIdentifier);

    /** Connects the device at this position of the welcome page's list (MIDI outputs, then
        serial devices); true on success. */
    bool setCurrentConnectedDeviceNameByIndex (int index);
    /** Closes the ports and drops the traffic still pending for the instrument. */
    void disconnectMidiDevices (bool unused = false);
    /** Enters demo mode for a registry model (devicename or alias); true on success. */
    bool gotoDemoDeviceByName (juce::String deviceName);
    /** True, after telling the user, in demo mode; the caller then does nothing more. */
    bool rejectInDemo (const juce::String& featureName);
    /** A copy of the record of currentDeviceName; the empty record when it names no model. */
    Zandorvik::Device getCurrentConnectedDevice();

    //==============================================================================
    // Sending, receiving and the trace file
    /** Sends one complete message to the instrument at once, and traces it. A SysEx that is not
        a clean frame (the refused frame F0 F7, a data byte above 7F, no closing F7) is not sent.
        True when it went out (or waits behind a transfer); false in demo mode, when it was not
        sent or with no port open. */
    bool sendMidiMessageNow (const juce::MidiMessage& message);
    /** Sends one piece of a long SysEx as it is (the first with F0 and no F7, a middle one, the
        last ending in F7), and traces it. False as for sendMidiMessageNow, and for a piece with
        any other byte above 7F. */
    bool sendSysexPieceNow (const juce::uint8* bytes, int size);
    /** Most KEM 27 parameter messages kept back during one transfer; further ones are dropped. */
    static constexpr int maxHeldMessages = 1024;
    /** Posts a copy of a SysEx message to the dispatch on the message thread. */
    void postToDispatch (const juce::MidiMessage& message);
    /** Empties the gathered replies and switches gathering off. */
    void forgetGatheredReplies();
    /** Drops everything still pending for the last instrument: dump-file tasks, held and
        gathered messages, and replies already on their way to the dispatch. */
    void forgetInstrumentTraffic();

    /** Changes whenever the ports close; replies that arrived before are not dispatched after. */
    std::atomic<juce::uint32> connectionGeneration { 0 };

    /** Jobs posted from the MIDI input thread hold a weak pointer to this; it expires with the core. */
    std::shared_ptr<CoreController*> postTarget = std::make_shared<CoreController*> (this);

    //==============================================================================
    // Incoming dispatch
    /** Routes one SysEx message from the instrument to the dump-file transfer and to the controller
        that waits for it; message thread only. A message that matches no rule is only traced. */
    void handleSysexMessage (const juce::MidiMessage& message);
    /** The registry record of currentDeviceName without copying it; null when it names no model. */
    const Zandorvik::Device* findCurrentDevice() const;
    /** The same record by reference, or an empty one; valid until the registry or the name changes,
        so for use within one call, not to keep. */
    const Zandorvik::Device& currentDevice() const;

    /** The handlers the dispatch calls, as told to onSysexHandlerCalled. */
    enum class SysexHandler
    {
        dumpFileHandshake, dumpFileFrame,
        swapAckKem27, swapNakKem27, swapAckQVLO, swapNakQVLO, kem27GlobalNack, kem27PatchNack,
        calibrationReport, firmwareVersion, updateStep, databaseCheck, lumoRUpdateReply,
        waveGlobalSettings, waveSlotNames, wavePreset, wavePresetAck, miniPreset, pelkMiniPreset,
        updateAck, sequencerAck, sampleAck, generalAck,
        modeChanged, polychainMode, calibrationMode, coreChange,
        presetNameYF35, veskarEntireData, entireParameterSettings,
        sampleUserData, sampleInfos, sampleBank, sequencerData, dumpData,
        settingDataKEM350, presetDataKEM350, settingDataYF35, presetDataYF35,
        polyChainSettings, kem27PatchAndBank, kem27PatchParameter, kem27GlobalParameter, presetDataHALDEN
    };
    /** Told of each handler just before the dispatch calls it (tests and diagnostics). */
    std::function<void (SysexHandler)> onSysexHandlerCalled;

    //==============================================================================
    // Dump-file transfer and received dump files
    /** Queues a transfer with its prepared first message; starts it at once when the queue was empty.
        A write that cannot go on the wire (over 16384 bytes, or bytes above 7F) is refused and
        its name recorded in failedDumpFileNames. */
    void submitDumpFileTask (DumpFileTask task, const juce::MidiMessage& startMessage);
    /** Withdraws the running transfer when its operation is this one, and starts the next. */
    void abandonFrontDumpFileTask (const juce::String& operation);
    /** Empties the queue and the held messages and makes every pending delayed step stale;
        unfinished writes are recorded as failed. For disconnecting and resetting. */
    void abandonAllDumpFileTasks();
    /** The handshake reaction to any incoming SysEx (activity, ACK, EOF, refusal); true when it
        acted on the message as a universal handshake reply. */
    bool handleDumpFileHandshake (const juce::MidiMessage& message);
    /** Takes the instrument's own header or data frame of a running read; true when taken. */
    bool handleDumpFileFrame (const juce::MidiMessage& message);
    /** Routes a file read from the instrument to the controller it belongs to. */
    void receivedDumpFileData (juce::Array<juce::uint8> fileName, int size, juce::Array<juce::uint8> data);

    // The handshake's reactions, one per reply kind and direction; each returns whether it acted.
    bool onDumpFileReadEof (DumpFileTask& front);
    bool onDumpFileReadAck (const DumpFileTask& front);
    bool onDumpFileWriteAck (DumpFileTask& front);
    bool onDumpFileWriteRefusal (DumpFileTask& front);
    bool onDumpFileReadRefusal();
    /** Ends the front write's data with an EOF; an unanswered EOF completes it after a pause. */
    void sendDumpFileWriteEof (DumpFileTask& front);

    void startFrontDumpFileTask();
    void sendDumpFileHeader (juce::uint32 size, juce::Array<juce::uint8> name);
    /** Sends the next packet of the front write and moves its counter and offset on. */
    void sendDumpFileData (DumpFileTask& task);
    void sendDumpFileEOF();
    void processNextDumpFile();
    void completeDumpFileWrite (int delayMs);
    int postEofAckGraceMs();
    void checkDumpFileWatchdog (juce::uint32 startGeneration);
    /** The firmware bytes that end headers and read requests (none on a "Kem 27"). */
    juce::Array<juce::uint8> dumpFileFirmwareTail();
    /** A maker frame without device and packet bytes for the connected model. */
    juce::MidiMessage buildDumpFileFrame (const juce::Array<juce::uint8>& payload);

    // Delayed steps hold a weak reference, so a core deleted meanwhile is never touched.
    JUCE_DECLARE_WEAK_REFERENCEABLE (CoreController)

    //==============================================================================
    // Background events
    void checkDatabaseVersionIfFirmwareUpToDate();
    void notifyDatabaseUpdatedAndReconnect();
    /** Called before the controllers of a vanished serial instrument are deleted, so that the
        application can take its window back to the welcome page first. */
    std::function<void()> onReturnToWelcome;
    /** A downloaded database that failed to convert; not downloaded again until the listing differs. */
    struct FailedDatabase
    {
        juce::String cloudModel, name, checksum;
    };
    FailedDatabase failedDatabase;

    //==============================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* messageData,
                                    int numBytesSoFar, double timestamp) override;

    //==============================================================================
    int reconnectWaitSeconds = 0;
    bool updateRebootPending = false;
    bool reconnectPending = false;
    int pollIntervalMs = 1200;
    UserSettingsStore appProperties;
    int lastPortCount = 0;
    juce::String lastPath;
    std::atomic<bool> gatherIncoming { false };
    double busyProgress = 0.0;
    juce::String busyText;
    bool databaseDownloadRunning = false;
    juce::String currentDeviceName;
    juce::String serialPortPath;
    juce::Array<Zandorvik::Device> deviceList;
    juce::StringArray knownPortNames;
    juce::StringArray modDestinationTitles;
    juce::StringArray modSourceTitles;
    /** The cloud model whose titles the two lists above hold. */
    juce::String modTitlesCloudModel;
    /** The mode the instrument reports while its firmware-update (DFU) bootloader runs. */
    static constexpr int bootloaderMode = 0x31;
    int currentMode = 255;
    bool registryLoaded = false;

    bool hasGeneral = false, hasPatchSettings = false, hasPolychain = false, hasSequencer = false,
         hasPreset = false, hasCalibration = false, hasUpdate = false, hasSample = false,
         hasAtrophy = false, hasLibrarian = false, hasLibrarianYF35 = false, hasWavetable = false,
         hasWavePreset = false;

    std::unique_ptr<GeneralController> generalController;
    std::unique_ptr<PatchSettingsController> patchSettingsController;
    std::unique_ptr<PolychainController> polychainController;
    std::unique_ptr<SequencerController> sequencerController;
    std::unique_ptr<PresetController> presetController;
    std::unique_ptr<CalibrationController> calibrationController;
    std::unique_ptr<UpdateController> updateController;
    std::unique_ptr<SampleController> sampleController;
    std::unique_ptr<AtrophyController> atrophyController;
    std::unique_ptr<LibrarianController> librarianController;
    std::unique_ptr<WavetableController> wavetableController;
    std::unique_ptr<WavePresetController> wavePresetController;

    std::unique_ptr<UARTMonitor> uartMonitor;
    std::unique_ptr<MidiPortSystem::Input> midiInput;
    std::unique_ptr<MidiPortSystem::Output> midiOutput;
    juce::uint32 directSendClient = 0;
    juce::uint32 directSendPort = 0;
    juce::uint32 directSendEndpoint = 0;
    std::unique_ptr<KelvorinthCloud> cloudClient;
    std::unique_ptr<InternalFileLoader> internalFileLoader;
    juce::ValueTree masterData;
    bool demoMode = false;

    DumpFileQueue dumpFileQueue;
    juce::StringArray failedDumpFileNames;
    bool lastReceivedFileIntact = true;
    juce::uint32 dumpFileCompletionGeneration = 0;
    juce::uint32 dumpFileStartGeneration = 0;
    double dumpFileLastActivityMs = 0.0;
    juce::Array<juce::MidiMessage> heldMessages;

    bool databaseCheckQueued = false;
    GatheredReplies gatherBuffer;

private:
    void holdMessage (const juce::MidiMessage& message);
    void deleteControllers();
    static void stopAndWait (juce::Thread* thread);

    static CoreController* s_instance;
    static juce::CriticalSection s_instanceLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoreController)
};
