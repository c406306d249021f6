/*
 * Keeps a view of the device's samples and banks, and routes the device's replies to whichever
 * transfer is running. Requests go out through sendToDevice without waiting; the received methods
 * take the answers, and the running flags decide whether these feed an import, export, backup,
 * restore, upload or the view. A bank reply becomes bankData, from which slot numbers, sample
 * table and bank name are read; an edit changes bankData and sends the whole bank back. The timer
 * handles silence from the device. Requests, replies and timer calls are asserted to run on the
 * message thread.
 */
#include "samples/SampleController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "devices/ToolPacking.h"
#include "devices/ToolSysex.h"
#include "samples/SampleConversionCache.h"
#include "samples/SampleMessages.h"

namespace
{
// What differs between models: the third model byte that selects the entry, the number of slots
// with their names in slot order, and the size limit of a sample. Each entry needs as many names
// as its slotCount.
struct SlotLayout
{
    int modelByte;
    int slotCount;
    juce::int64 maxSampleBytes;
    std::initializer_list<const char*> names;
};

const SlotLayout slotLayouts[] = {
    { 0x53, 12, 698368,
      { "BASS", "SNARE", "CLOSED HAT", "OPEN HAT", "TOM 1", "TOM 2", "RIDE", "CRASH", "TAMBOURINE", "RIMSHOT",
        "SHAKER", "CLAPS" } },
    { 0x28, 16, 1048576,
      { "BASS", "SNARE", "SIDESTICK", "CLOSED HAT", "OPEN HAT", "HIGH TOM", "MID TOM", "LOW TOM", "RIDE", "CRASH",
        "CABASA", "TAMBOURINE", "HIGH CONGA", "LOW CONGA", "COWBELL", "CLAPS" } },
    { 0x68, 15, 1048576,
      { "BASS1", "BASS2", "SNARE1", "SNARE2", "LOWTOM", "MIDTOM", "HIGHTOM", "RIMSHOT", "COWBELL", "CLAP", "TAMB",
        "CLHAT", "OPHAT", "CRASH", "RIDE" } },
};

constexpr int silenceMs = 2000;
// Lies outside the 0.0 to 1.0 range of real progress, to show activity of unknown length;
// receivedAllSampleInfos sets it back to 0.0.
constexpr double busyValue = 2.0;
constexpr int requestPacket = 0x77;
constexpr int dataPacket = 0x78;
} // namespace

SampleController::SampleController (Zandorvik::Function& function)
    : functionType (function.type), conversions (std::make_unique<SampleConversionCache>())
{
    for (int i = 0; i < bankCount; ++i)
        bankNames.add ({});

    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    // The layouts apply only to model identifiers that start with 00 01; for others the slot
    // members keep their initial values.
    if (device.modelid.size() < 3 || device.modelid[0] != 0x00 || device.modelid[1] != 0x01)
        return;

    for (auto& layout : slotLayouts)
    {
        if (layout.modelByte != device.modelid[2])
            continue;
        // Chosen once, at construction, from the device that is current then. slotCount later
        // fixes where the sample table and the name begin in bankData.
        slotCount = layout.slotCount;
        maxSampleBytes = layout.maxSampleBytes;
        for (auto* name : layout.names)
            slotNames.add (name);
    }
}

SampleController::~SampleController()
{
    timer.stop();
    // Makes weak references to this object null, so that a call still queued by receivedBankData
    // does nothing.
    masterReference.clear();
}

juce::uint16 SampleController::PackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    return Zandorvik::Tool::PackSysexData (in, out, length);
}

juce::uint16 SampleController::UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    return Zandorvik::Tool::UnpackSysexData (in, out, length);
}

int SampleController::recordSize() const
{
    // The record size also fixes where a slot's sample number lies: at byte 6 of a 16-byte record,
    // at byte 4 of a 14-byte one.
    return functionType == 1 ? 16 : 14;
}

void SampleController::sendToDevice (const Bytes& payload, int packet)
{
    auto* core = CoreController::getInstance();
    // Looked up on each send, so the message carries the model bytes of the device that is current
    // now.
    const auto device = core->getDeviceByName (core->currentDeviceName);
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                     modelByte (device, 2), payload, packet));
}

std::array<juce::uint8, 3> SampleController::currentModel() const
{
    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    using Zandorvik::Tool::modelByte;
    return { (juce::uint8) modelByte (device, 0), (juce::uint8) modelByte (device, 1), (juce::uint8) modelByte (device, 2) };
}

void SampleController::setProgress (double value)
{
    CoreController::getInstance()->busyProgress = value;
}

void SampleController::showAlertWindow (juce::String title, juce::String message, int)
{
    // The icon depends on the exact title text; the last parameter has no effect.
    const bool warning = title == "Failure" || title == "Warning";
    DialogSink::showMessage (warning ? MessageBoxIconType::WarningIcon : MessageBoxIconType::InfoIcon, title, message);
}

bool SampleController::refuseWhile (bool transferRunning)
{
    if (transferRunning)
        showAlertWindow ("Please wait", "Another transfer with the device is running. Try again when it is done.", 0);
    // Returns its argument, so a caller can report the clash and leave in a single condition.
    return transferRunning;
}

//==============================================================================
void SampleController::setCurrentState (int state)
{
    JUCE_ASSERT_MESSAGE_THREAD
    currentState = state;
    if (state == 2 && ! CoreController::getInstance()->rejectInDemo ("The sample librarian"))
    {
        // Sends the change message itself, hence the early return; when the demo check rejects the
        // request, the message below still reports the new state.
        requestSampleInfos();
        return;
    }
    sendChangeMessage();
}

void SampleController::requestSampleInfos()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (CoreController::getInstance()->demoMode)
        return;
    // Emptied here because receivedAllSampleInfos appends: a list may arrive in several messages.
    sampleInfos.clearQuick();
    setProgress (busyValue);
    sendChangeMessage();
    sendToDevice ({ 0x30 }, requestPacket);
    sampleInfosRequested = true;
}

void SampleController::requestBankData (int bank)
{
    // The bank is held to 0 to 15 and added to 0x40, so bank 3 is requested as 0x43;
    // receivedBankData reverses this on the reply.
    JUCE_ASSERT_MESSAGE_THREAD
    sendToDevice ({ (juce::uint8) (0x40 + juce::jlimit (0, 15, bank)) }, requestPacket);
}

void SampleController::storeBankInfo()
{
    JUCE_ASSERT_MESSAGE_THREAD
    Bytes payload;
    // The three header bytes come from the last bank reply, so a bank must have been read before
    // it can be stored. The mask keeps them within the 7 bits that a SysEx data byte allows.
    for (auto value : bankReplyHeader)
        payload.add ((juce::uint8) (value & 0x7F));
    payload.addArray (SampleMessages::pack (bankData));
    sendToDevice (payload, dataPacket);
}

void SampleController::updateBankSampleNumber (int slot, int sampleNumber)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const int offset = slot * recordSize() + (recordSize() == 16 ? 6 : 4);
    // Rejects an unknown slot and a bankData too short for both bytes, as before the first bank
    // reply.
    if (! juce::isPositiveAndBelow (slot, bankSampleNumbers.size()) || offset + 1 >= bankData.size())
        return;
    awaitingStatus = true;
    const int number = sampleNumber & 0xFFFF;
    bankSampleNumbers.set (slot, number);
    // Low byte first, matching readLittleEndian: number 300 (0x012C) in slot 3 of a 16-byte layout
    // puts 0x2C at offset 54 and 0x01 at 55.
    bankData.set (offset, (juce::uint8) (number & 0xFF));
    bankData.set (offset + 1, (juce::uint8) (number >> 8));
    storeBankInfo();
}

//==============================================================================
void SampleController::receivedAllSampleInfos (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    timer.stop();
    sampleInfos.addArray (SampleMessages::parseSampleInfos (SampleMessages::unpackReply (message, length)));
    setProgress (0.0);
    sendChangeMessage();
    // Restarted by every message, so the timer fires only after 2000 ms without another one;
    // timerCallback then takes the list as finished and requests the bank.
    timer.start (silenceMs);
}

void SampleController::receivedBankData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message == nullptr || length < SampleMessages::replyDataStart)
        return;

    // Export and backup take the raw reply and return, leaving the displayed bank as it was.
    if (bankExportRunning)
    {
        // Copied, because the deferred call below runs after this handler has returned.
        bankExportData = Bytes (message, length);
        juce::MessageManager::callAsync ([self = juce::WeakReference<SampleController> (this)]
        {
            if (self != nullptr)
                self->openSyxFile();
        });
        return;
    }
    if (backupRunning)
    {
        collectBackupMessage (message, length);
        return;
    }

    currentBank = (message[9] - 0x40) & 0x0F;
    for (int i = 0; i < 3; ++i)
        bankReplyHeader[i] = message[9 + i];
    bankData = SampleMessages::unpackReply (message, length);
    // Pads a short reply with zeros and cuts a long one, so that each offset used by readSlotTable
    // exists.
    bankData.resize (slotCount * recordSize() + SampleMessages::sampleTableValues * 2 + SampleMessages::bankNameSize);
    readSlotTable();
    sendChangeMessage();
}

void SampleController::readSlotTable()
{
    bankSampleNumbers.clearQuick();
    bankSampleTable.clearQuick();

    const int size = recordSize();
    const int numberOffset = size == 16 ? 6 : 4;
    for (int slot = 0; slot < slotCount; ++slot)
        bankSampleNumbers.add ((int) SampleMessages::readLittleEndian (bankData, slot * size + numberOffset, 2));

    // The slot records come first, then two bytes for each table value, then the name: 12 slots of
    // 16 bytes put the table at 192.
    const int tableStart = slotCount * size;
    for (int i = 0; i < SampleMessages::sampleTableValues; ++i)
        bankSampleTable.add ((int) SampleMessages::readLittleEndian (bankData, tableStart + i * 2, 2));

    const auto name = SampleMessages::textWithoutZeros (bankData, tableStart + SampleMessages::sampleTableValues * 2,
                                                        SampleMessages::bankNameSize);
    if (juce::isPositiveAndBelow (currentBank, bankNames.size()))
        bankNames.set (currentBank, name);
    else if (currentBank >= bankNames.size())
        bankNames.add (name);
}

//==============================================================================
void SampleController::receivedACK (int status, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (bankImportRunning)
    {
        // An import takes the status for itself, before the refresh and the upload logic below
        // could act on it.
        bankImportAnswered (status);
        return;
    }
    // Reads the bank back after a store, so the view shows what the device holds rather than the
    // local edit.
    if (currentState == 2 && ! backupRunning)
        requestBankData (currentBank);
    // With no upload or restore running this answers a stored bank (a drop, a name).
    if (! uploadStarted && ! restoreRunning)
        awaitingStatus = false;

    if (uploadStarted && ! restoreRunning)
    {
        // In state 1 a non-zero status does not end the upload: the list shows 100 and
        // sendSampleDatas carries on. In any other state it is a refusal.
        if (status != 0 && currentState == 1)
        {
            setListPercentage ("100");
            sendSampleDatas();
            return;
        }
        if (status != 0 && currentState != 1)
        {
            uploadRefused (status == 8 ? "The sample already exists.!" : "Sample error!");
            return;
        }
        uploadAccepted();
    }
    if (restoreRunning)
        restoreAnswered (status);
}

void SampleController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    timer.stop();
    // Import and upload each handle their own silence and return, so the steps below do not run
    // for them.
    if (bankImportRunning)
    {
        bankImportTimedOut();
        return;
    }
    if (uploadStarted)
    {
        uploadTimedOut();
        return;
    }
    // Reached once the sample list has gone quiet; a backup or restore is left out because it runs
    // its own sequence of messages.
    if (sampleInfosRequested && ! backupRunning && ! restoreRunning)
        requestBankData (currentBank);
    if (backupRunning)
        backupSilence();
    if (restoreRunning)
        failRestore ("Restore failed: the device did not respond.");
}
