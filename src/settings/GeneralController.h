#pragma once

#include <array>
#include <memory>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include "devices/Device.h"
#include "devices/DuktapeEngine.h"
#include "devices/Function.h"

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
    // Declared here for the global read and the timer tick; defined with the parameter protocol.
    void cancelKem27GlobalParameterRead();
    void startKem27GlobalParameterRead();
    void kem27ReadWatchdog();

    //==============================================================================
    // Preset and pattern dumps.

    //==============================================================================
    // Mini presets.

    //==============================================================================
    // YF-35 and KEM 350 preset export and import.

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
    void takeMiniPresetMessage (const juce::uint8* message, int length);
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

    //==============================================================================
    // Preset and pattern dumps.

    //==============================================================================
    // Mini presets.

    //==============================================================================
    // YF-35 and KEM 350 preset export and import.

    //==============================================================================
    // HALDEN and MINDLO preset transfer.

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeneralController)
};
