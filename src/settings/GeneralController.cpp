/*
 * Keeps a device's global settings in step with the program. initialize() loads the definition
 * table into items and values; readGlobalParameters() then sends the request that suits the model,
 * and one of the receive methods decodes the reply into the shared state and broadcasts a change.
 * The factory reset sends its message and queues a later step, which is dropped if this object or
 * the connection has gone by then. A timer sends the keep-alive message. The methods that assert
 * the message thread share their state without locks, so they must stay on that thread.
 */
#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "core/DumpFileMessages.h"
#include "core/Scheduler.h"
#include "devices/MasterDataTree.h"
#include "devices/Tool.h"
#include "librarian/LibrarianController.h"
#include "sequencer/SequencerController.h"
#include "settings/DefinitionTableFile.h"
#include "settings/GlobalBlockLayouts.h"
#include "update/UpdateController.h"

namespace
{
const juce::String kem27Name ("Kem 27");
/** The models that read (and write) their global settings as the "Globals" file. */
const char* const globalsFileModels[] = { "QV-Lo 27", "QV-Lo 27 Desktop" };
constexpr int entireSettingsRequest = 0x75;
constexpr int factoryResetPacket = 0x7D;

/** Models whose factory reset is one fixed message of their own; they stay connected. */
struct FixedFactoryReset
{
    const char* model;
    // The two bytes that fixedMessage() puts into its otherwise constant frame.
    juce::uint8 m2, packet;
};
constexpr FixedFactoryReset fixedFactoryResets[] = {
    { "MINDLO_RLD", 0x4C, 0x30 },
    { "HALDEN", 0x4C, 0x30 },
    { "SKORP", 0x35, 0x31 },
};

/** The "value" text for an "index" list: the listed bytes inside the data, joined by ",". */
juce::String listedBytes (const juce::String& positions, const juce::uint8* data, int length)
{
    // Positions outside the data are dropped and not replaced, so the result can be shorter than
    // the list: "0,2,9" on the bytes 5, 6, 7 gives "5,7".
    juce::StringArray texts;
    for (auto& position : juce::StringArray::fromTokens (positions, ",", {}))
        if (const int p = position.getIntValue(); juce::isPositiveAndBelow (p, length))
            texts.add (juce::String ((int) data[p]));
    return texts.joinIntoString (",");
}

CoreController& core()
{
    return *CoreController::getInstance();
}

const Zandorvik::Device& currentDevice()
{
    return core().currentDevice();
}

// Eight packed bytes carry seven, so 16 bytes reserve room for 14. The room must exist before the
// call, which writes through a raw pointer; the second resize then keeps only the number of bytes
// the call reports.
GeneralController::Bytes unpacked (const GeneralController::Bytes& data)
{
    GeneralController::Bytes out;
    out.resize ((data.size() / 8) * 7);
    out.resize (LibrarianController::UnpackSysexData (data.begin(), out.begin(), (juce::uint32) data.size()));
    return out;
}

juce::int64 nowMs()
{
    return (juce::int64) Scheduler::get().getMillisecondCounter();
}

juce::MidiMessage fixedMessage (const FixedFactoryReset& reset)
{
    const juce::uint8 bytes[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, reset.m2, 0x00, reset.packet, 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

// The model name must match exactly; null sends the caller on to the general reset.
const FixedFactoryReset* fixedFactoryResetFor (const juce::String& model)
{
    for (auto& reset : fixedFactoryResets)
        if (model == reset.model)
            return &reset;
    return nullptr;
}
} // namespace

GeneralController::GeneralController (Zandorvik::Function& f)
    : function (f), evaluator (std::make_unique<DuktapeEngine>()), keepAlive (f.keepalive), factoryPattern (f.factory_pattern)
{
    // An empty name in the definition leaves the member's default in place.
    if (f.factory_pattern_filename.isNotEmpty())
        factoryPatternFile = f.factory_pattern_filename;
    // Gives the array its full length of zeros before the first block is decoded into it.
    for (int i = 0; i < GlobalBlockLayouts::ornaValueCount; ++i)
        ornaValues.add (0);
}

GeneralController::~GeneralController()
{
    // Delayed factory reset steps need no cancelling here: they hold only a weak pointer to
    // lifetime and do nothing once it has expired.
    stopTimer();
    keepAlive = false;
    items.clear();
    values.clear();
}

void GeneralController::initialize()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (function.type == 1 || function.type == 5 || function.type == 4)
        loadTable (function.type == 4);

    if (core().currentDeviceName == "YF-35")
    {
        // insertMultiple() adds to what is there, so the lengths of 21 and 160 hold only if
        // initialize() runs once.
        yf35SectionA.insertMultiple (0, 0, 21);
        yf35SectionB.insertMultiple (0, 0, 160);
    }
    if (keepAlive)
        startTimer (keepAliveIntervalMs);
}

void GeneralController::loadTable (bool veskar)
{
    // Without a table file, items and values stay as they are.
    const auto table = findDefinitionTableFile (function, "configpath");
    if (! table.existsAsFile())
        return;

    const auto lines = Zandorvik::Tool::readCSV (table);
    if (veskar)
        Zandorvik::Tool::parseCSVFile_VESKAR (lines, lines.size(), "General", items, values);
    else if (core().currentDeviceName == "Kem 27")
        Zandorvik::Tool::parseCSVFile_KEM27 (lines, lines.size(), "General", items, values);
    else
        Zandorvik::Tool::parseCSVFile (lines, lines.size(), "General", items, values);
}

juce::ValueTree GeneralController::getValueByIdFromMasterData (juce::Identifier settingId)
{
    return MasterDataTree::findSettingNode (core().masterData, core().currentDeviceName, "General", settingId);
}

void GeneralController::setEntireParameterSettings (const juce::uint8* payload, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (payload == nullptr)
        length = 0;

    // The raw block is kept as well as the values derived from it below.
    entireData.clearQuick();
    for (int i = 0; i < length; ++i)
        entireData.add (payload[i]);

    auto device = core().masterData.getChildWithName (Zandorvik::Tool::makeValidIdentifier (core().currentDeviceName));
    auto general = device.getChildWithName (Zandorvik::Tool::makeValidIdentifier ("General"));
    for (auto setting : general)
    {
        // New values are collected first and set after the loop, because setting a property that
        // does not exist yet would change the property count while it is being walked.
        juce::NamedValueSet updates;
        for (int i = 0; i < setting.getNumProperties(); ++i)
        {
            const auto name = setting.getPropertyName (i).toString();
            if (! name.contains ("index"))
                continue;

            const auto text = setting[setting.getPropertyName (i)].toString();
            // The number in a name is kept, so "index2" fills "value2". A single position stores
            // an integer and a list stores text: with the payload 9, 8, 7, 6, "3" gives 6 and
            // "1,3" gives "8,6". A single position beyond the payload gives 0.
            const juce::Identifier target (name.replace ("index", "value"));
            if (text.contains (","))
                updates.set (target, listedBytes (text, payload, length));
            else if (const int p = text.getIntValue(); juce::isPositiveAndBelow (p, length))
                updates.set (target, (int) payload[p]);
            else
                updates.set (target, 0);
        }
        for (auto& update : updates)
            setting.setProperty (update.name, update.value, nullptr);
    }

    // JUCE delivers this later from the message loop, so listeners run after the rest of this
    // method.
    sendChangeMessage();

    if (CoreController::isDrumMachine (currentDevice().devicename))
    {
        if (auto* sequencer = core().sequencerController.get())
            sequencer->loadGlobalData();
        awaitingDrumAck = true;
    }
}

void GeneralController::onReceiveACK (int, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (auto* update = core().updateController.get(); update != nullptr && update->updating)
        return;

    // While an import runs, each acknowledgement that gets here moves it on; those arriving during
    // an update were already ignored above.
    if (presetImportRunning)
        importPreset();
    if (CoreController::isDrumMachine (currentDevice().devicename))
        if (auto* sequencer = core().sequencerController.get())
            sequencer->loadGlobalData();
}

//==============================================================================
GeneralController::Bytes GeneralController::globalsFileName()
{
    constexpr int fileNameBytes = 16;
    return DumpFileMessages::paddedName ("Globals", fileNameBytes);
}

bool GeneralController::readsGlobalsFile (const juce::String& deviceName)
{
    for (auto* model : globalsFileModels)
        if (deviceName == model)
            return true;
    return false;
}

void GeneralController::readGlobalParameters()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (core().demoMode)
        return;
    // The first request always passes. Later ones are dropped until more than readIntervalMs has
    // gone by since the last accepted call, and that time is noted even if no device is found
    // below.
    const auto now = nowMs();
    if (globalsRequested && now - lastReadTime <= readIntervalMs)
        return;
    globalsRequested = true;
    lastReadTime = now;

    const auto* device = core().findCurrentDevice();
    if (device == nullptr)
        return;
    using namespace Zandorvik::Tool;
    const int m0 = modelByte (*device, 0), m1 = modelByte (*device, 1), m2 = modelByte (*device, 2);

    // The protocol is tested before the model name, so a device with protocol 5 always gets the
    // block request.
    if (device->protocol == 5)
    {
        const int selector = core().currentDeviceName == "YF-35" ? yf35SettingsSelector : kem350SettingsSelector;
        sendToCurrentDevice (buildSysexMessage_PKT77 (device->protocol, m0, m1, m2, selector, settingsBlockSelector));
    }
    else if (readsGlobalsFile (device->devicename))
    {
        readSettingValueQVLo();
    }
    else if (device->devicename == kem27Name)
    {
        // A read still in progress is ended first, so that two do not overlap.
        cancelKem27GlobalParameterRead();
        startKem27GlobalParameterRead();
    }
    else
    {
        sendToCurrentDevice (buildSysexMessage_PKTWithNoValue (device->protocol, m0, m1, m2, entireSettingsRequest));
    }
}

void GeneralController::readSettingValueQVLo()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& c = core();
    const auto* device = c.findCurrentDevice();
    if (c.demoMode || device == nullptr)
        return;

    // Stays at three zeros without an update controller. SysEx data bytes have seven bits, so each
    // version part is limited to 127: 200 would go out as 127.
    Bytes firmware { 0, 0, 0 };
    if (auto* update = c.updateController.get())
        for (int i = 0; i < 3; ++i)
            firmware.set (i, (juce::uint8) juce::jlimit (0, 0x7F, update->currentVersion[(size_t) i]));

    const auto name = globalsFileName();
    DumpFileTask task;
    task.operation = "get";
    task.kind = "General";
    task.fileName = name;
    using namespace Zandorvik::Tool;
    // The task goes along with its request, so the operation, kind and file name are known
    // together with the message.
    c.submitDumpFileTask (task, buildSysexMessage_NoPKTAndDeviceID (modelByte (*device, 0), modelByte (*device, 1), modelByte (*device, 2),
                                                                    DumpFileMessages::readRequestPayload (name, firmware)));
}

void GeneralController::onReceiveGlobalsQVLO (const Bytes& data)
{
    JUCE_ASSERT_MESSAGE_THREAD
    GlobalBlockLayouts::decodeGlobalsQVLO (unpacked (data), values);
    qvloGlobalsReceived = true;
    sendChangeMessage();
}

void GeneralController::onReceiveGlobalsKEM27 (const Bytes& data, int declaredSize)
{
    JUCE_ASSERT_MESSAGE_THREAD
    constexpr int packingGroup = 7;
    // Example for the trimming below: 16 packed bytes unpack to 14, and a declared size of 10 lies
    // above 14 - 7 and below 14, so the block is cut to 10. A declared size of 7 or less, or of 14
    // or more, leaves it whole.
    globalsBlock = unpacked (data);
    globalsDeclaredSize = declaredSize;
    // The packing pads the last group; a declared length inside it marks the block's end.
    if (declaredSize > globalsBlock.size() - packingGroup && declaredSize < globalsBlock.size())
        globalsBlock.resize (declaredSize);
    GlobalBlockLayouts::decodeGlobalsKEM27 (globalsBlock, values);
    sendChangeMessage();
}

//==============================================================================
void GeneralController::onReceiveVeskarEntireData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    constexpr int recordsStart = 9;
    if (message == nullptr || length < 12)
        return;
    // The nine leading bytes and the last one are not records; the shortest message accepted, 12
    // bytes, leaves two.
    GlobalBlockLayouts::decodeVeskar (message + recordsStart, length - recordsStart - 1, values);
    sendChangeMessage();
}

void GeneralController::onReceivedWaveGlobalSettings (const juce::uint8* data, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (GlobalBlockLayouts::decodeOrna (data, length, ornaHead, ornaValues))
        sendChangeMessage();
}

void GeneralController::onReceiveSettingDataYF35 (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto block = GlobalBlockLayouts::unpackBlockMessage (message, length);
    // A block that cannot be decoded ends here, so it neither counts as received nor causes a
    // change message.
    if (! GlobalBlockLayouts::decodeYF35 (block, values, blockHeader, yf35SectionA, yf35SectionB))
        return;
    settingsBlockReceived = true;
    sendChangeMessage();
}

void GeneralController::onReceiveSettingDataKEM350 (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto block = GlobalBlockLayouts::unpackBlockMessage (message, length);
    // A negative result means the block was not accepted; otherwise it is the preset number used
    // for the follow-up read.
    const int preset = GlobalBlockLayouts::decodeKEM350 (block, values, blockHeader);
    if (preset < 0)
        return;
    settingsBlockReceived = true;
    sendChangeMessage();
    // The page shows the name of the preset the instrument has now.
    readPresetDataKEM350 (preset);
}

//==============================================================================
void GeneralController::restoreFactorySettings()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& c = core();
    if (c.demoMode)
        return;
    // The setting row's confirmation is the request; it is taken once.
    if (factoryResetConfirmed)
    {
        factoryResetRequested = true;
        factoryResetConfirmed = false;
    }
    // A factory pattern takes the place of every reset message below, but only once a confirmation
    // has been taken and a file name is known.
    if (factoryPattern && factoryResetRequested && factoryPatternFile.isNotEmpty())
    {
        factoryMiniPreset (factoryPatternFile);
        return;
    }

    const auto* device = c.findCurrentDevice();
    if (device == nullptr)
        return;
    if (const auto* fixed = fixedFactoryResetFor (device->devicename))
    {
        sendToCurrentDevice (fixedMessage (*fixed));
        return;
    }

    // Cleared before sending, so the second stage runs once and the next call starts again with
    // the first message.
    if (factoryResetSecondStage)
    {
        factoryResetSecondStage = false;
        sendToCurrentDevice (frameForDevice (*device, { 0x00 }, factoryResetPacket, -1));
        afterFactoryResetDelay (factoryResetReadDelayMs, [] (GeneralController& general) { general.readGlobalParameters(); });
        return;
    }

    using namespace Zandorvik::Tool;
    sendToCurrentDevice (buildSysexMessage_PKTWithNoValue (device->protocol, modelByte (*device, 0), modelByte (*device, 1),
                                                           modelByte (*device, 2), factoryResetPacket));
    // These models are only read again after a delay, while the others are disconnected.
    if (device->devicename.containsIgnoreCase ("MINI"))
    {
        afterFactoryResetDelay (factoryResetReadDelayMs, [] (GeneralController& general) { general.readGlobalParameters(); });
        return;
    }
    // The instrument restarts; the port polling finds it again.
    afterFactoryResetDelay (factoryResetDisconnectDelayMs, [] (GeneralController&)
                            {
                                if (core().currentDeviceName.isNotEmpty())
                                    core().disconnectMidiDevices();
                            });
}

void GeneralController::afterFactoryResetDelay (int delayMs, std::function<void (GeneralController&)> step)
{
    // Both are taken now and compared when the delay ends. A changed generation means another
    // connection, and a step meant for the old device must not reach the new one.
    std::weak_ptr<int> alive = lifetime;
    const auto generation = core().connectionGeneration.load();
    Scheduler::get().callAfterDelay (delayMs, [this, alive, generation, step = std::move (step)]
                                     {
                                         // Does not create the controller again if it is already
                                         // gone. The lifetime test must come before any use of
                                         // this, which is a plain pointer here.
                                         auto* c = CoreController::getInstanceIfExists();
                                         if (alive.expired() || c == nullptr || c->connectionGeneration.load() != generation)
                                             return;
                                         step (*this);
                                         c->reconnectPending = true;
                                         c->reconnectWaitSeconds = factoryResetRestartCount;
                                     });
}

//==============================================================================
void GeneralController::timerCallback()
{
    // The watchdog runs before the keep-alive test, so it also works for devices without
    // keep-alive.
    JUCE_ASSERT_MESSAGE_THREAD
    kem27ReadWatchdog();
    if (! keepAlive)
        return;
    auto* update = core().updateController.get();
    // 0xFE is the MIDI Active Sensing byte. It is held back during an update, so it does not mix
    // with that transfer.
    if (update != nullptr && ! update->updating)
        core().sendMidiMessageNow (juce::MidiMessage (0xFE));
}
