#pragma once

#include <array>
#include <memory>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include "core/FileChooserSink.h"
#include "core/SchedulerTimer.h"
#include "devices/Device.h"
#include "devices/DuktapeEngine.h"
#include "devices/Function.h"
#include "settings/MiniPresetImport.h"
#include "settings/SysexRunCollector.h"

/** The global (device-wide) settings of the connected instrument: the model's settings table,
    the replies that carry global settings, and the hooks other exchanges use (slot-reorder
    acknowledgements, the drum machines' sequencer globals). Created for the "General" function. */
class GeneralController : public juce::ChangeBroadcaster,
                          public juce::Timer
{
public:
    using Bytes = juce::Array<juce::uint8>;

    explicit GeneralController (Zandorvik::Function& function);
    ~GeneralController() override;

    /** Loads the model's settings table (types 1, 5 and 4 of the function); a missing table leaves
        items and values empty. */
    void initialize();

    /** The setting node of the current device's "General" function in "MasterData"; invalid when any step finds nothing. */
    static juce::ValueTree getValueByIdFromMasterData (juce::Identifier settingId);

    /** A whole global-settings block (packet 76): every "index" property of the setting nodes
        gets its byte(s) in the matching "value" property. */
    void setEntireParameterSettings (const juce::uint8* payload, int length);
    /** An acknowledgement (packet 01); neither argument is read. */
    void onReceiveACK (int, int);
    /** The VESKAR full-settings reply: (command, value) records from byte 9. */
    void onReceiveVeskarEntireData (const juce::uint8* message, int length);
    /** The ORNA global block: data after the packet byte, length without F7. */
    void onReceivedWaveGlobalSettings (const juce::uint8* data, int length);
    /** A mini-preset message (78 01); taken into saveBuffer only while a request waits for it. */
    void onReceiveMiniPresetData (const juce::uint8* message, int length);
    void onReceivePelkavorMiniPresetData (const juce::uint8* message, int length);
    /** Called when mini presets are asked for: the next messages, up to what that many presets
        can bring, go into saveBuffer. */
    void expectMiniPresets (int presetCount);

    /** One request asks for one preset or for all ten. */
    static constexpr int maxMiniPresetsPerRequest = 10;
    /** A preset's message count travels in one 7-bit byte. */
    static constexpr int maxMessagesPerMiniPreset = 128;
    /** Far above the largest mini-preset message the instruments send (127 bytes). */
    static constexpr int maxMiniPresetMessageBytes = 1024;
    /** A preset or pattern dump from the instrument. */
    void onReceiveDumpDataFromDevice (const juce::uint8* message, int length);
    void onReceivePresetDataHALDEN (const juce::uint8* message, int length);
    void onReceiveSettingDataKEM350 (const juce::uint8* message, int length);
    void onReceivePresetDataKEM350 (const juce::uint8* message, int length);
    void onReceiveSettingDataYF35 (const juce::uint8* message, int length);
    void onReceivePresetDataYF35 (const juce::uint8* message, int length);
    /** One KEM 27 global-parameter reply for the batch in flight. */
    void onReceiveKem27Parameter (const juce::uint8* message, int length);
    /** The instrument refused the KEM 27 global-parameter batch in flight. */
    void onReceiveKem27GlobalNack();

    /** A KEM 27 global read is running with a batch in flight. */
    bool kem27BatchInFlight() const { return busy && ! batchIds.isEmpty(); }

    void timerCallback() override;

    /** Sends to the connected instrument; nothing for a frame the builders refused. */
    static void sendToCurrentDevice (const juce::MidiMessage& message);
    /** The device's frame: packet [sub-packet when not -1] data. */
    static juce::MidiMessage frameForDevice (const Zandorvik::Device& device, const Bytes& data, int pkt, int spkt);

    //==============================================================================
    // Global reads, replies, factory reset and the writes of edited settings.
    /** Queues the dump-file read of "Globals" (the models of readsGlobalsFile); nothing in demo mode. */
    void readSettingValueQVLo();
    /** The "Globals" file as received, still packed 7-in-8: one byte per element of values. */
    void onReceiveGlobalsQVLO (const Bytes& data);
    /** The KEM 27 "Globals" file as received and the length its header declared: kept in
        globalsBlock, each parameter read from its bytes; the write declares the same length. */
    void onReceiveGlobalsKEM27 (const Bytes& data, int declaredSize);
    /** Writes values as the "Globals" file; nothing until a "Globals" file was received, so that
        no setting of the device is overwritten with a table default. */
    void saveCsvValue_QVLO();
    /** The models whose value list is read from and written to the "Globals" file. */
    static bool readsGlobalsFile (const juce::String& deviceName);
    /** The two bytes after packet 77 or 78 that name the settings block of the YF-35 or of the
        other protocol-5 models (the KEM 350). */
    static constexpr juce::uint8 yf35SettingsSelector = 0x74, kem350SettingsSelector = 0x7E, settingsBlockSelector = 0x03;
    /** The dump-file name of the global settings, as sent: "Globals" and nine blanks. */
    static Bytes globalsFileName();
    /** readGlobalParameters sends at most one request in this time. */
    static constexpr int readIntervalMs = 1000;
    static constexpr int keepAliveIntervalMs = 3000;
    static constexpr int factoryResetReadDelayMs = 500;
    static constexpr int factoryResetDisconnectDelayMs = 1000;
    static constexpr int factoryResetRestartCount = 5;

    //==============================================================================
    // KEM 27 parameter protocol.
    /** One read request: command 50, 1F 00, then (id AND 7F), (id >> 7 AND 7F), 00 per id. */
    static void getKem27Parameter (juce::Array<int> ids);
    /** The little-endian 16-bit values of a read reply: its bytes from 11 up to the second-last,
        unpacked 8 to 7; none for a reply shorter than 14 bytes. */
    static juce::Array<int> kem27ReplyValues (const juce::uint8* message, int length);
    /** The table entry gives this field: the property is there and not an empty text (an empty
        cell of the table). */
    static bool kem27FieldGiven (const juce::var& entry, const juce::Identifier& field);
    /** Clears the read state; a deferred start already scheduled still runs. */
    void cancelKem27GlobalParameterRead();
    /** Starts the batched read of every global parameter, or puts it off in steps of
        kem27StartRetryMs while another exchange with the instrument runs. */
    void startKem27GlobalParameterRead();
    /** Takes the next batch (the first one fills pendingIds) and sends it. */
    void getAllKem27Parameter();
    /** The end notice of a read: a change broadcast. */
    void finishKem27GlobalBatch();
    /** Queues the dump-file read of "Atrophy Names". */
    void loadAtrophyNamesKEM27();
    /** The "Atrophy Names" file, unpacked: each capital letter starts a name. Stops the
        read's timer (keeping the keep-alive period when keepAlive is set) and broadcasts. */
    void onReceiveAtrophyNamesKEM27 (const Bytes& unpacked);
    /** The reply time-out of the batch in flight, run on every timer tick: after
        kem27ReplyTimeoutMs the batch is sent again, at most three times; the fourth expiry
        gives the read up with the warning "Some Parameters Were Not Read". */
    void kem27ReadWatchdog();

    static constexpr int kem27ParameterCommand = 0x50;
    static constexpr int kem27MaxBatchIds = 64;
    static constexpr int kem27ReplyTimeoutMs = 3000;
    static constexpr int kem27MaxResends = 3;
    static constexpr int kem27StartRetryMs = 100;

    //==============================================================================
    // Preset and pattern dumps.
    /** Opens the file dialog for sending a file of the current dump kind (the plain family's check). */
    void sendDumpDataToDevice (juce::String title);
    /** The same for the MICRO and MINI synthesizers, whose check also knows the 78 00/01 frames. */
    void sendDumpDataToDevice_1 (juce::String title);
    /** A box with the warning icon and OK and Cancel; the answer is ignored. */
    void showAlertWindow (juce::String title, juce::String text);
    /** The same box with the information icon. */
    void showSuccessWindow (juce::String title, juce::String text);
    /** The information box of the "Success" results; the int has no effect. */
    void showAlertWindow (juce::String title, juce::String text, int);
    /** Opens a file dialog (pattern "*.syx") in the last folder, replacing the open one; the last
        folder follows the choice. The callback gets juce::File() when it was cancelled. */
    void chooseSyxFile (const juce::String& title, bool saving, std::function<void (const juce::File&)> onChosen);
    /** Writes the whole file through a temporary one; false, and the old file untouched, when any step fails. */
    static bool writeWholeFile (const juce::File& file, const Bytes& bytes);
    /** The messages of a file, each to the port at once; false when the port refused one. */
    static bool sendMessagesNow (const std::vector<Bytes>& messages);

    /** The send operation of the dialog open: -1 none, 0 active preset, 1 all preset, 2 active
        pattern, 3 all pattern. */
    int dumpKind = -1;
    /** The file the last dump was saved to. */
    juce::File dumpFile;
    /** A dump run ends when the instrument has been quiet this long after its last message. */
    static constexpr int dumpQuietMs = 1000;
    static constexpr int maxDumpBytes = 4 * 1024 * 1024;

    //==============================================================================
    // Mini presets.
    /** Offers the save buffer to be written to a .syx file. */
    void openSyxFile();
    /** The presets of an "All" run: the instruments' bulk of ten (marker 0A). "All" itself is the
        list position equal to miniPresetCount. */
    static constexpr int miniPresetsInAll = 10;
    /** Pauses of an import after a message, and of the Pelk family after a message marked 11 in byte 12. */
    static constexpr int miniPresetPauseMs = 200;
    static constexpr int pelkLongPauseMs = 1200;
    /** From the end of a factory import to the second stage of the factory reset. */
    static constexpr int factoryStageDelayMs = 1000;
    /** A receive run that hears nothing this long is given up. */
    static constexpr int miniPresetQuietMs = 5000;
    bool pelkImportRunning = false;

    //==============================================================================
    // YF-35 and KEM 350 preset export and import.
    /** Presets of the YF-35 and the KEM 350, index 0 to 399. */
    static constexpr int presetsPerInstrument = 400;
    /** Asks the KEM 350 for one preset; nothing for an index outside 0 to 399. */
    void readPresetDataKEM350 (int index);
    /** The next step of a KEM 350 export: its start, or nothing while one runs. */
    void exportPreset_KEM350();
    /** The KEM 350 import: its file dialog, or nothing while one runs. */
    void importPreset_KEM350();
    void importPreset_YF35();
    /** The instrument's acknowledgement (packet 01) of the preset an import sent; status 0 takes it. */
    void onReceivePresetImportAck (int status);
    /** A preset export is running (replies then go to it). */
    bool presetExportRunning() const;


    //==============================================================================
    // HALDEN and MINDLO preset transfer.

    //==============================================================================
    // What the setting rows call.
    /** One value of a registry setting as one SysEx message of the current device: packet
        [sub-packet when not -1] data. Nothing for packet -1; the name is not used. */
    static void setOneParameter (int pkt, int spkt, Bytes data, juce::String name);
    /** One KEM 27 parameter write: command 50, payload 0A 00, the id in two 7-bit bytes, the
        value in three 7-bit bytes low first, 00. */
    static void setKem27Parameter (int parameterId, int value);
    /** Asks the device for its global parameters in its model's way. */
    virtual void readGlobalParameters();
    /** Stores value at index of entireData (grown with zeros), broadcasts and reads again. */
    virtual void setGlobalParametersWithIndex (int index, int value);
    /** Writes the edited values in the model's own layout; a burst of calls within
        saveCoalesceMs makes one write, which carries the values of the moment it is sent. */
    virtual void saveCsvValue();
    /** The write that saveCsvValue coalesces. */
    virtual void writeCsvValues();
    static constexpr int saveCoalesceMs = 50;
    /** The wave block: packet 76, ornaHead, entries 0 to 19 (0 when missing) and their sum AND 7F. */
    virtual void sendWaveGlobalParametersBlock();
    /** The atrophy-profile name at index, empty outside the list. */
    juce::String getAtrophyNameByIndex (int index) const;

    virtual void requestMiniPreset (bool clearFirst);
    virtual void importMiniPreset();
    virtual void requestPelkMiniPreset (bool clearFirst);
    virtual void importPelkMiniPreset();
    virtual void factoryMiniPreset (juce::String resourceName);
    virtual void restoreFactorySettings();
    virtual void receiveActivePreset();
    virtual void receiveAllPreset();
    virtual void receiveActivePattern();
    virtual void receiveAllPattern();
    virtual void sendActivePreset();
    virtual void sendAllPreset();
    virtual void sendActivePattern();
    virtual void sendAllPattern();
    virtual void receiveActivePreset_1();
    virtual void receiveAllPreset_1();
    virtual void sendActivePreset_1();
    virtual void sendAllPreset_1();
    /** F0 00 3B 6E 00 01 4C 00 index F7 (index 0 to 32, 32 for all programs). */
    virtual void requestPresetFromHalden (int index);
    virtual void uploadPresetToHalden();
    virtual void uploadPresetToMindlo();
    virtual void importPreset();
    virtual void exportPreset();

    /** Mini presets of the model ("pattern_count"); the list position equal to it is "All". */
    int miniPresetCount = 15;
    int exportIndex = 0;
    int importIndex = 0;
    bool factoryResetConfirmed = false;
    /** 0 single, 1 bank, 2 all. */
    int presetTransferScope = 0;
    bool miniPresetImportRunning = false;

    //==============================================================================
    /** Slot-reorder acknowledgement slots: the librarian sets the callbacks, then the flag. */
    std::function<void()> kem27SwapAck;
    std::function<void()> kem27SwapNack;
    std::function<void()> qvloSwapAck;
    std::function<void()> qvloSwapNack;
    /** The last dump received from the instrument, F0 to F7. */
    Bytes dumpBuffer;
    Zandorvik::Function& function;
    juce::int64 lastReadTime = 0;
    /** Row trees of the settings table, one page row each. */
    juce::Array<juce::var> items;
    /** One entry per data row of the table: an int, or an object for the VESKAR and KEM 27 tables. */
    juce::Array<juce::var> values;
    /** The KEM 27 "Globals" block as last received, unpacked. */
    Bytes globalsBlock;
    juce::StringArray atrophyNames;
    Bytes yf35SectionA;
    /** Bytes 76 to 235 of the YF-35 block: the 20 recall memories of 8 bytes. */
    Bytes yf35SectionB;
    std::array<juce::uint8, 5> blockHeader {};
    juce::Array<int> ornaValues;
    juce::Array<int> pendingIds;
    /** The formula evaluator of the page's rows. */
    std::unique_ptr<DuktapeEngine> evaluator;
    juce::uint8 ornaHead = 0;
    /** One entry per byte of the last entire-settings reply. */
    juce::Array<int> entireData;
    /** Messages collected from the instrument for a .syx file (mini presets, HALDEN and YF-35 presets). */
    Bytes saveBuffer;
    /** Mini-preset messages the running request may still bring; 0 when none was asked for. */
    int miniPresetMessagesExpected = 0;
    /** Bytes of the KEM 350 current preset, unpacked, and its name. */
    Bytes currentPresetData;
    juce::String currentPresetName;
    bool exporting = false;
    /** A preset import sends its messages one acknowledgement at a time. */
    bool presetImportRunning = false;
    bool keepAlive = false;
    /** A drum machine's entire-settings reply was applied; acknowledgements then come here. */
    bool awaitingDrumAck = false;
    bool awaitingKem27SwapReply = false;
    bool awaitingQvloSwapReply = false;
    bool factoryPattern = false;
    bool factoryResetRequested = false;
    bool factoryResetSecondStage = false;
    bool morePending = false;
    /** A KEM 27 global read is running. */
    bool busy = false;
    int batchSize = 0;
    int batchStart = 0;
    juce::String factoryPatternFile;
    /** Ids of the KEM 27 batch in flight; empty when none is in flight. */
    juce::Array<int> batchIds;
    int retries = 0;
    juce::int64 requestTime = 0;
    bool singleMode = false;
    bool startDeferred = false;

private:
    void loadTable (bool veskar);
    /** Dies with the controller, so a coalesced write armed earlier finds it gone. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);
    bool csvWriteScheduled = false;
    /** True when the message was kept. */
    bool takeMiniPresetMessage (const juce::uint8* message, int length);
    void endKem27Read();

    //==============================================================================
    // Global reads, replies, factory reset and the writes of edited settings.
    /** readGlobalParameters has sent a request, at lastReadTime. */
    bool globalsRequested = false;
    bool qvloGlobalsReceived = false;
    /** The length the instrument declared for the "Globals" block it sent. */
    int globalsDeclaredSize = 0;
    /** A YF-35 or KEM 350 block arrived: its header and kept sections are the device's. */
    bool settingsBlockReceived = false;
    void writeSettingsBlock (int selector, const Bytes& block);
    void writeGlobalsKEM27();
    void queueGlobalsWrite (const Bytes& block, int declaredSize, const Bytes& firmwareTail);
    /** Runs the step after the delay, unless this controller or its connection is gone by then. */
    void afterFactoryResetDelay (int delayMs, std::function<void (GeneralController&)> step);

    //==============================================================================
    // KEM 27 parameter protocol.
    /** Another exchange with the instrument runs: a patch read or its patch-and-bank query,
        a dump-file task, a librarian operation. */
    bool kem27GlobalReadMustWait() const;
    /** Positions in values of the entries that carry a parameter id, in list order. */
    juce::Array<int> kem27ParameterPositions() const;
    /** Moves batchStart past the batch, then takes the next batch or ends the read. */
    void advanceKem27Read();

    //==============================================================================
    // Preset and pattern dumps.
    void requestDump (int command, int payload);
    void sendDumpFile (const juce::String& title, bool microFamily);
    void saveDumpRun (const Bytes& run, bool overflowed);
    std::unique_ptr<FileChooserSink::Dialog> fileChooser;
    SysexRunCollector dumpRun { dumpQuietMs, maxDumpBytes, [this] (const Bytes& run, bool overflowed) { saveDumpRun (run, overflowed); } };

    //==============================================================================
    // Mini presets.
    enum class MiniPresetRun
    {
        none,
        standard,
        pelk
    };
    void sendMiniPresetRequest (const Bytes& payload);
    void requestStandardMiniPreset (bool bulk, int slot);
    void miniPresetRunEnded (bool complete);
    /** The import of the standard or the Pelk family: the next step of a running one, else the file dialog. */
    void importMiniPresets (bool pelk);
    void importMiniPresetFile (const juce::File& file, bool pelk);
    void startMiniPresetImport (const std::vector<Bytes>& messages, bool pelk, bool factory);
    void miniPresetImportEnded (bool sentAll);
    void setBusyProgress (double progress);
    bool factoryResetPending() const { return factoryResetRequested || factoryResetConfirmed; }
    MiniPresetRun miniPresetRun = MiniPresetRun::none;
    /** Presets the run waits for, presets complete, and messages of the preset (Pelk: of the run) so far. */
    int miniPresetsExpected = 0, miniPresetIndex = 0, miniPresetMessages = 0;
    bool factoryImport = false;
    MiniPresetImport miniPresetImport { [] (const Bytes& message) { return sendMessagesNow ({ message }); },
                                        [this] (double progress) { setBusyProgress (progress); },
                                        [this] (bool sentAll) { miniPresetImportEnded (sentAll); } };
    SchedulerTimer miniPresetQuiet { [this] { miniPresetRunEnded (false); } };
    SchedulerTimer factoryStage { [this] { factoryStage.stop(); restoreFactorySettings(); } };

    //==============================================================================
    // YF-35 and KEM 350 preset export and import.
    /** The settings entries that give the current preset's index; -1 when they are missing. */
    int currentPresetIndex() const;
    void startPresetExport (juce::Array<int> indices);
    void finishPresetExport (Bytes file, juce::Array<int> missing, int total);
    /** The preset messages of a file for the connected model, or a refusal box and nothing. */
    std::vector<juce::MidiMessage> presetMessagesFromFile (const Bytes& file, int firstIndex, int maxMessages);
    void finishPresetImport (int outcome, int acknowledged, int total);
    void setPresetProgress (double progress);
    class PresetExportRun& presetExport();
    class PresetImportRun& presetImport();
    class PresetFileExchange& presetDialog();
    // Shared, so the controller's other files need not see these types.
    std::shared_ptr<class PresetExportRun> presetExportRun;
    std::shared_ptr<class PresetImportRun> presetImportRun;
    std::shared_ptr<class PresetFileExchange> presetFileDialog;


    //==============================================================================
    // HALDEN and MINDLO preset transfer.
    void sendHaldenFile (const Bytes& file);
    void uploadMindloBank (const Bytes& file);
    class MindloUploadQueue& mindloQueue();
    std::shared_ptr<class MindloUploadQueue> mindloUploadQueue;


    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeneralController)
};
