/*
 * Runs the librarian's long operations as a state machine driven by device replies and one shared
 * timer. Flags say which activity is waiting, and a tick serves the first one set, either as a
 * pause that has passed or as a reply that did not come. Name reads send a request, arm the timer
 * and retry before giving up; exports work through a queue and end in a completion callback. The
 * busy flag, the core's progress and text, and the change message keep the pages in step, so each
 * way out of an operation has to reset them.
 */
#include "librarian/LibrarianController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/DumpFileMessages.h"
#include "settings/GeneralController.h"
#include "devices/ToolPacking.h"
#include "devices/ToolSysex.h"
#include "update/UpdateController.h"

namespace
{
const char* const yf35FactoryNames[] = {
    "CosmicDawn", "NeonWave", "ArcticWind", "Quantum", "VelvetSky", "Lunar", "Acid", "SilkBass", "Frozen", "Solar",
    "Digital", "Obsidian", "Glitch", "Crystal", "Midnight", "Plasma", "Desert", "Binary", "Aurora", "Vintage",
    "Cyber", "Liquid", "Dark", "Tropic", "Retro", "Glass", "Abyss", "Robo", "Mystic", "Hyper",
    "Alien", "Memory", "Chrome", "Nebula", "8Bit", "Holo", "Ghost", "Overdrive", "Bamboo", "Time",
    "Purple", "Electric", "Sub", "Starlight", "Vuno", "Fractal", "DeepBass", "Glow", "Pixel", "ZeroG"
};
// The factory names follow 20 empty entries, so the 50 names fill positions 20 to 69 and the rest
// up to 399 stays empty.
constexpr int yf35EmptyNamesFirst = 20;
constexpr int namesPerBank = 128;
constexpr int replyTimeOutMs = 10000;
// Two retries make three requests, so a silent device holds up one bank for about 30 seconds.
constexpr int maxNameRetries = 2;
const juce::String kem27DeviceName ("Kem 27");
// Spaces rather than an empty string, so a test for a blank name has to trim first.
const juce::String blankName ("                ");

juce::String deviceTag (int slot)
{
    // The device counts positions from 000, the user from 001: slot 130 is B002 here but B003 from
    // formatSlotTag.
    return juce::String::charToString ((juce::juce_wchar) ('A' + slot / 128)) + juce::String (slot % 128).paddedLeft ('0', 3);
}
} // namespace

LibrarianController::LibrarianController()
{
    for (int i = 0; i < yf35EmptyNamesFirst; ++i)
        yf35PatchNames.add ({});
    for (auto* name : yf35FactoryNames)
        yf35PatchNames.add (name);
    while (yf35PatchNames.size() < yf35PresetCount)
        yf35PatchNames.add ({});

    // Every per-slot table gets its full size here, so code can index it by slot before anything
    // was read. The QV-Lo and KEM 27 name lists stay empty until a read fills them.
    for (int slot = 0; slot < slotCount; ++slot)
    {
        slotTagsQVLO.add (deviceTag (slot));
        patchDataQVLO.add ({});
        patchDataKEM27.add ({});
        sequenceDataKEM27.add ({});
        patchDeclaredLengthsQVLO.add (0);
        patchDeclaredLengthsKEM27.add (0);
        sequenceDeclaredLengthsKEM27.add (0);
    }
    slotTagsKEM27 = slotTagsQVLO;
}

LibrarianController::~LibrarianController()
{
    stopTimer();
    // The swap replies must not reach a controller that is gone.
    if (auto* core = CoreController::getInstanceIfExists())
        if (auto* general = core->generalController.get())
        {
            general->awaitingKem27SwapReply = general->awaitingQvloSwapReply = false;
            general->kem27SwapAck = general->kem27SwapNack = general->qvloSwapAck = general->qvloSwapNack = nullptr;
        }
}

bool LibrarianController::isKem27Device()
{
    return CoreController::getInstance()->currentDeviceName == kem27DeviceName;
}

juce::String LibrarianController::getPatchNameByIndex (int slot) const
{
    const auto& names = isKem27Device() ? patchNamesKEM27 : patchNamesQVLO;
    // Also covers a list that is still empty or only partly read.
    return juce::isPositiveAndBelow (slot, names.size()) ? names[slot] : juce::String();
}

void LibrarianController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // One tick goes to the first activity that waits, in this order.
    if (yf35NameReadActive)
    {
        // No reply came within the wait, so the read ends without a message, and the next one
        // begins at name 0 again.
        yf35NameReadActive = false;
        yf35NameIndex = 0;
        stopTimer();
    }
    else if (nextBankPending)
    {
        // The flag is cleared and the timer stopped before the request, which arms the timer anew
        // for its own reply; stopping afterwards would remove that timeout.
        nextBankPending = false;
        stopTimer();
        requestPatchNamesBankKEM27 (namesBank);
    }
    else if (namesReadPending)
    {
        timeOutNameRead();
    }
    else if (sequenceReadPending)
    {
        sequenceReadPending = false;
        stopTimer();
        loadSequenceDataByIndexKEM27 (exportIndex);
    }
    else if (exportAdvancePending)
    {
        exportAdvancePending = false;
        stopTimer();
        advanceExportQueue();
    }
    else if (renamePending)
    {
        timeOutRename();
    }
    else if (exportReadActive)
    {
        timeOutExportRead();
    }
    else if (importStepActive)
    {
        advanceImportSingle();
    }
    else
    {
        stepMoveSave();
    }
}

void LibrarianController::stepMoveSave()
{
    // A tick while busy means the wait for the transfer is over. Busy is released first, then the
    // active phase decides how to go on; with no phase active the timer stops, as it would
    // otherwise keep firing.
    if (busy)
    {
        stopTimer();
        busy = false;
    }
    if (multiLoadActive)
        loadMultiplePatches();
    else if (multiSaveActive)
        saveMultiplePatches();
    else if (swapBatchActiveKEM27 || swapBatchActiveQVLO)
        timeOutSwapBatch (swapBatchActiveKEM27);
    else
        stopTimer();
}

juce::uint16 LibrarianController::UnpackSysexData (const juce::uint8* in, juce::uint8* out, juce::uint32 length)
{
    return Zandorvik::Tool::UnpackSysexData (in, out, length);
}

juce::String LibrarianController::formatSlotTag (int slot)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + slot / 128)) + juce::String::formatted ("%03d", slot % 128 + 1);
}

int LibrarianController::slotIndexFromDeviceTag (const juce::String& tag)
{
    // The fixed length keeps the number to three digits, and lower-case bank letters are refused.
    if (tag.length() != 4 || tag[0] < 'A' || tag[0] > 'D' || ! tag.substring (1).containsOnly ("0123456789"))
        return -1;
    const int value = tag.substring (1).getIntValue();
    // A128 must fail, since it would otherwise give slot 128, which is B000.
    return value <= 127 ? (tag[0] - 'A') * 128 + value : -1;
}

juce::String LibrarianController::sanitizeForFilename (const juce::String& text)
{
    auto result = text;
    for (auto c : juce::String ("\\/:*?\"<>|"))
        result = result.replaceCharacter (c, '_');
    return result;
}

void LibrarianController::onReceivedPresetNameYF35 (const juce::uint8*, int)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (yf35NameIndex >= yf35PresetCount)
    {
        // The index moves on when a request is sent, so 400 here means that all names have been
        // asked for.
        stopTimer();
        yf35NameReadActive = false;
        yf35NameIndex = 0;
        return;
    }

    yf35NameReadActive = true;
    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    if (device.protocol == 5)
    {
        // The name request always carries the device byte 00.
        using namespace Zandorvik::Tool;
        // SysEx data bytes hold 7 bits, so the index is split with the low part first: name 300 is
        // sent as 0x2C, 0x02.
        core->sendMidiMessageNow (buildSysexMessage_NoPKTAndDeviceID (
            modelByte (device, 0), modelByte (device, 1), modelByte (device, 2),
            { 0x00, 0x6E, (juce::uint8) (yf35NameIndex & 0x7F), (juce::uint8) ((yf35NameIndex >> 7) & 0x7F) }));
        ++yf35NameIndex;
    }
    // Restarted at each reply, so the 500 ms limit applies to one name and not to the whole read.
    startTimer (500);
}

void LibrarianController::reportFailedPatchNamesLoad()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (failedNameBanks.isEmpty())
        return;

    const auto text = "The device didn't respond in time while reading patch names for bank"
                      + juce::String (failedNameBanks.size() == 1 ? " " : "s ")
                      + failedNameBanks.joinIntoString (", ")
                      + ", even after retrying. Those slots' names may be missing or out of date. Please try reconnecting.";
    // Cleared once the text is built, so the same banks are not reported again by a later call.
    failedNameBanks.clear();
    operationFailed = true;
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Some Patch Names Were Not Loaded", text);
}

void LibrarianController::loadPresetNamesKEM27()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (namesBank >= 0)
        return;
    beginKem27NameRead();
}

// Expects that no bank read is running, which both callers check through namesBank. Setting it to
// 0 marks the read as running; it returns to -1 at the end.
void LibrarianController::beginKem27NameRead()
{
    CoreController::getInstance()->busyProgress = 1.1;
    sendChangeMessage();
    patchNamesKEM27.clear();
    namesBank = 0;
    nextBankPending = false;
    failedNameBanks.clear();
    namesRetryCount = 0;
    requestPatchNamesBankKEM27 (0);
}

void LibrarianController::requestPatchNamesBankKEM27 (int bank)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! juce::isPositiveAndBelow (bank, slotCount / namesPerBank))
        return;
    // The flag and the timer are set before the task is submitted, so a lost reply ends in
    // timeOutNameRead. Retries come through here as well, hence the retry count is left alone.
    busy = true;
    namesReadPending = true;
    startTimer (replyTimeOutMs);

    DumpFileTask task;
    task.operation = "get";
    task.kind = "Preset";
    task.fileName = DumpFileMessages::paddedName ("Patch Names " + juce::String::charToString ((juce::juce_wchar) ('A' + bank)));
    CoreController::getInstance()->submitDumpFileTask (task, buildRequest (DumpFileMessages::readRequestPayload (task.fileName, {})));
}

void LibrarianController::startPatchNamesReadQVLO()
{
    JUCE_ASSERT_MESSAGE_THREAD
    CoreController::getInstance()->busyProgress = 1.1;
    sendChangeMessage();
    busy = true;
    namesReadPending = true;
    // Reset here and not in sendPatchNamesRequestQVLO, which the retries call directly; there it
    // would make them endless.
    namesRetryCount = 0;
    sendPatchNamesRequestQVLO();
}

void LibrarianController::sendPatchNamesRequestQVLO()
{
    JUCE_ASSERT_MESSAGE_THREAD
    startTimer (replyTimeOutMs);
    auto* core = CoreController::getInstance();
    DumpFileTask task;
    task.operation = "get";
    task.kind = "Preset";
    task.fileName = DumpFileMessages::paddedName ("Patch Names", 17);
    core->submitDumpFileTask (task, buildRequest (DumpFileMessages::readRequestPayload (
                                        DumpFileMessages::paddedName ("Patch Names"), firmwareBytes())));
}

void LibrarianController::storeBankNamesKEM27 (int bank, const juce::StringArray& names)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! juce::isPositiveAndBelow (bank, slotCount / namesPerBank))
        return;
    // StringArray::set appends when the index is past the end, so the list must be long enough
    // first. Storing bank 2 into an empty list first adds 384 blanks, and its names then land at
    // 256 to 383.
    while (patchNamesKEM27.size() < (bank + 1) * namesPerBank)
        patchNamesKEM27.add (blankName);
    for (int i = 0; i < namesPerBank; ++i)
        patchNamesKEM27.set (bank * namesPerBank + i, i < names.size() ? names[i] : blankName);
}

void LibrarianController::refreshPatchNames()
{
    if (! isKem27Device())
    {
        startPatchNamesReadQVLO();
        return;
    }
    if (namesBank < 0)
        beginKem27NameRead();
}

void LibrarianController::timeOutNameRead()
{
    stopTimer();
    if (namesRetryCount < maxNameRetries)
    {
        ++namesRetryCount;
        // A KEM 27 read has a bank from 0 to 3, so a negative one means that the QV-Lo request is
        // waiting.
        if (namesBank < 0)
            sendPatchNamesRequestQVLO();
        else
            requestPatchNamesBankKEM27 (namesBank);
        return;
    }

    namesReadPending = false;
    busy = false;
    // Gives the next bank its own two retries.
    namesRetryCount = 0;
    auto* core = CoreController::getInstance();
    if (namesBank >= 0)
    {
        const auto letter = juce::String::charToString ((juce::juce_wchar) ('A' + namesBank));
        failedNameBanks.addIfNotAlreadyThere (letter);
        // The bank's slots show blanks, never another bank's names.
        storeBankNamesKEM27 (namesBank, {});
        // One silent bank does not end the read. The next request sets busy and namesReadPending
        // again, and the failures are reported together after bank D.
        if (namesBank < 3)
        {
            requestPatchNamesBankKEM27 (++namesBank);
            return;
        }
        namesBank = -1;
        // The name list was rebuilt, so moves and swaps recorded against the old one no longer
        // apply.
        movesKEM27.clear();
        swapsKEM27.clear();
        movedOriginsKEM27.clear();
        core->busyProgress = 0.0;
        core->busyText.clear();
        sendChangeMessage();
        reportFailedPatchNamesLoad();
        return;
    }

    movesQVLO.clear();
    swapsQVLO.clear();
    movedOriginsQVLO.clear();
    core->busyProgress = 0.0;
    core->busyText.clear();
    sendChangeMessage();
    operationFailed = true;
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Patch Names Not Loaded",
                             "The device didn't respond in time while reading patch names, even after retrying. "
                             "The patch list may be missing or out of date. Please try reconnecting.");
}

juce::MidiMessage LibrarianController::buildRequest (const Bytes& payload) const
{
    return CoreController::getInstance()->buildDumpFileFrame (payload);
}

LibrarianController::Bytes LibrarianController::firmwareBytes()
{
    auto* core = CoreController::getInstance();
    if (core->updateController == nullptr)
        return { 0, 0, 0 };
    const auto& version = core->updateController->currentVersion;
    // Masked to 7 bits because the bytes travel inside a SysEx message.
    return { (juce::uint8) (version[0] & 0x7F), (juce::uint8) (version[1] & 0x7F), (juce::uint8) (version[2] & 0x7F) };
}

int LibrarianController::exportPaceMs() const
{
    JUCE_ASSERT_MESSAGE_THREAD
    return CoreController::getInstance()->hasKem27FirmwareAtLeast04() ? 1 : 100;
}

LibrarianController::Completion LibrarianController::takeExportCompletion()
{
    // Taken out before it is called, so it runs once at most and may itself start an export with a
    // new completion. A moved-from std::function has no defined content, hence the explicit reset.
    auto completion = std::move (exportCompletion);
    exportCompletion = nullptr;
    return completion;
}

// Leaves the busy flag to the callers, which clear it themselves.
void LibrarianController::endExport()
{
    auto* core = CoreController::getInstance();
    core->busyProgress = 0.0;
    core->busyText.clear();
    sendChangeMessage();
}

void LibrarianController::failCurrentExportIndex (const juce::String& message, bool abandonRead)
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    exportReadActive = false;
    readingSequence = false;
    sequenceReadPending = false;

    if (abandonRead)
        CoreController::getInstance()->abandonFrontDumpFileTask ("get");

    // With one file per preset a failure costs just that preset. Busy stays set, and the next slot
    // starts from the timer after the usual pause, not from inside this call.
    if (exportIndividually)
    {
        ++exportFailedCount;
        if (exportQueue.isEmpty())
        {
            finishIndividualExport();
        }
        else
        {
            exportAdvancePending = true;
            startTimer (exportPaceMs());
        }
        return;
    }

    // A single file needs every preset, so one failure discards the queue and the records already
    // read, and nothing is written.
    busy = false;
    exportQueue.clear();
    exportRecords.clear();
    endExport();
    // Called last, when the export state is reset, so the callback finds the librarian idle.
    if (auto completion = takeExportCompletion())
        completion (false, message);
}

void LibrarianController::finishIndividualExport()
{
    JUCE_ASSERT_MESSAGE_THREAD
    busy = false;
    auto completion = takeExportCompletion();
    endExport();
    if (! completion)
        return;

    // Any failure makes the whole result a failure, although the other files exist: with 2 of 5
    // lost the message reads "2 of 5 preset(s) could not be exported."
    if (exportFailedCount == 0)
        completion (true, {});
    else
        completion (false, juce::String (exportFailedCount) + " of " + juce::String (exportTotal)
                               + " preset(s) could not be exported.");
}

void LibrarianController::writeExportRecords()
{
    JUCE_ASSERT_MESSAGE_THREAD
    busy = false;
    auto completion = takeExportCompletion();
    auto* core = CoreController::getInstance();
    core->busyText = "Writing preset file...";
    sendChangeMessage();

    // The records must stay until the file is written; they are dropped afterwards whatever the
    // result, so a failed write needs a new export.
    const bool written = writePresetRecordsToFile (exportFile, exportRecords);
    exportRecords.clear();
    endExport();

    if (completion)
        completion (written, written ? juce::String() : "Could not write \"" + exportFile.getFullPathName() + "\".");
}
