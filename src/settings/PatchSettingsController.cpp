/*
 * Loads the patch parameter table and reads the current values from the device in the way its
 * model needs. For the "Kem 27" the read is a chain: ids are queued, a batch is sent, and the
 * reply, a refusal or the reply timer decides what is sent next. When the queue is empty, the
 * current patch and bank are requested and listeners are told. saveCurrentPatchKEM27 depends on
 * that last answer, because a store must name its slot. Most of the state belongs to the message
 * thread, which the main entry points assert.
 */
#include "settings/PatchSettingsController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/Scheduler.h"
#include "devices/Constants.h"
#include "devices/Tool.h"
#include "librarian/LibrarianController.h"
#include "settings/DefinitionTableFile.h"
#include "settings/GeneralController.h"

namespace
{
// Used only when no "Globals" entry with a parameter id is found at the matching byte place below.
constexpr int patchIdFallback = 67;
constexpr int bankIdFallback = 68;
constexpr int patchByteIndex = 3;
constexpr int bankByteIndex = 4;
constexpr int storeBase = 512;

CoreController& core()
{
    return *CoreController::getInstance();
}

bool hasBlockPlace (const juce::var& entry)
{
    // Both fields are required: a parameter without a start or a length has no place in the block.
    return GeneralController::kem27FieldGiven (entry, "byteIdx") && GeneralController::kem27FieldGiven (entry, "numBytes");
}

bool isReadable (const juce::var& entry)
{
    return GeneralController::kem27FieldGiven (entry, "parameterId") && hasBlockPlace (entry);
}

/** The parameter id of the global entry at this place of the "Globals" block, or the fallback. */
int globalParameterIdAt (int byteIndex, int fallback)
{
    // The first entry with both fields and the right place wins. Entries without a parameter id
    // are passed over, because their number would read as 0.
    if (auto* general = core().generalController.get())
        for (auto& entry : general->values)
            if (GeneralController::kem27FieldGiven (entry, "parameterId") && GeneralController::kem27FieldGiven (entry, "byteIdx")
                && entry["byteIdx"].toString().getIntValue() == byteIndex)
                return entry["parameterId"].toString().getIntValue();
    return fallback;
}
} // namespace

PatchSettingsController::PatchSettingsController (Zandorvik::Function& f) : function (f)
{
}

PatchSettingsController::~PatchSettingsController()
{
    // Stops the timer before the members go. Delayed Scheduler calls cannot be stopped this way,
    // so they test a weak pointer to lifetime instead.
    replyTimer.stop();
}

void PatchSettingsController::initialize()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (function.name == Zandorvik::FUNCTION_PATCH_SETTINGS)
    {
        // Both lists are emptied first, so a missing table leaves nothing behind from an earlier
        // load.
        rows.clear();
        parameters.clear();
        if (const auto table = findDefinitionTableFile (function, "patchsettingspath"); table.existsAsFile())
        {
            const auto lines = Zandorvik::Tool::readCSV (table);
            Zandorvik::Tool::parseCSVFile_KEM27 (lines, lines.size(), "PatchSettings", rows, parameters);
        }
    }
    // Set for other functions and for a missing table too: it tells that loading was tried, not
    // that there are rows.
    loaded = true;
    sendChangeMessage();
}

//==============================================================================
void PatchSettingsController::readPatchParameters (bool force)
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto& c = core();
    if (c.demoMode)
        return;
    const auto now = (juce::int64) Scheduler::get().getMillisecondCounter();
    // Unforced calls closer together than readIntervalMs are dropped, which keeps repeated
    // refreshes from flooding the device. The demo test comes earlier, so demo calls do not use up
    // the interval.
    if (! force && now - lastReadTimeMs < readIntervalMs)
        return;
    lastReadTimeMs = now;

    const auto* device = c.findCurrentDevice();
    if (device == nullptr)
        return;
    using namespace Zandorvik::Tool;
    const int m0 = modelByte (*device, 0), m1 = modelByte (*device, 1), m2 = modelByte (*device, 2);
    if (device->protocol == 5)
    {
        const bool yf35 = c.currentDeviceName == "YF-35";
        GeneralController::sendToCurrentDevice (buildSysexMessage_PKT77 (device->protocol, m0, m1, m2, yf35 ? 0x74 : 0x7E, 0x03));
    }
    else if (device->devicename == "QV-Lo 27" || device->devicename == "QV-Lo 27 Desktop")
    {
        // Their patch values come with the "Globals" file of the global settings.
        if (auto* general = c.generalController.get())
            general->readSettingValueQVLo();
    }
    else if (device->devicename == "Kem 27")
    {
        // Drops what is left of an earlier read, so the new one starts from the full parameter
        // list and not from a half-used queue.
        cancelKem27ParameterRead();
        startKem27PatchParameterRead();
    }
    else
    {
        GeneralController::sendToCurrentDevice (buildSysexMessage_PKTWithNoValue (device->protocol, m0, m1, m2, 0x75));
    }
}

bool PatchSettingsController::mustWait()
{
    // Any one of three jobs holds the read back: a busy global-settings controller, a dump file
    // still queued, or a busy librarian.
    auto& c = core();
    if (auto* general = c.generalController.get(); general != nullptr && general->busy)
        return true;
    if (! c.dumpFileQueue.isEmpty())
        return true;
    auto* librarian = c.librarianController.get();
    return librarian != nullptr && librarian->busy;
}

void PatchSettingsController::startKem27PatchParameterRead()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (mustWait())
    {
        // At most one retry is scheduled at a time; further calls while it waits add nothing.
        if (startDeferred)
            return;
        startDeferred = true;
        std::weak_ptr<int> alive = lifetime;
        Scheduler::get().callAfterDelay (startRetryMs, [this, alive]
                                         {
                                             if (alive.expired())
                                                 return;
                                             // Cleared before the new attempt, which may have to
                                             // wait again and could not schedule its own retry
                                             // otherwise.
                                             startDeferred = false;
                                             // A read started meanwhile is the one this retry waited for.
                                             if (! busy)
                                                 startKem27PatchParameterRead();
                                         });
        return;
    }
    // From here until the read finishes or is cancelled, busy marks it as running. A new read
    // starts with full batches again.
    busy = true;
    singleMode = false;
    getAllPatchKem27Parameters();
}

void PatchSettingsController::fillPendingLists()
{
    // Fills two parallel lists: the id at one position belongs to the parameter whose index stands
    // at the same position. Unreadable parameters are skipped, so the position alone would not
    // lead back to the right entry. Every later step must change both lists alike.
    for (int i = 0; i < parameters.size(); ++i)
    {
        if (! isReadable (parameters.getReference (i)))
            continue;
        pendingIds.add (parameters[i]["parameterId"].toString().getIntValue());
        pendingIndices.add (i);
    }
}

void PatchSettingsController::getAllPatchKem27Parameters()
{
    // Sends the next batch and returns; the reply handlers call it again. An empty queue is taken
    // as the start of a read and refilled, so continueRead must not come here once the last batch
    // is done.
    JUCE_ASSERT_MESSAGE_THREAD
    if (pendingIds.isEmpty())
        fillPendingLists();
    // Still empty after filling means that the table has no readable parameter, so the read ends
    // without sending anything.
    if (pendingIds.isEmpty())
    {
        morePending = false;
        busy = false;
        return;
    }

    // The batch moves from the front of the queue into its own lists, which keep it available for
    // a resend or for a split after a refusal.
    const int n = singleMode ? 1 : juce::jmin (maxBatchIds, pendingIds.size());
    batchIds.clearQuick();
    batchIndices.clearQuick();
    batchIds.addArray (pendingIds, 0, n);
    batchIndices.addArray (pendingIndices, 0, n);
    pendingIds.removeRange (0, n);
    pendingIndices.removeRange (0, n);
    batchSize = n;
    retries = 0;
    sendBatch();
    // Tells continueRead whether to send again or finish. It is set after the batch has left the
    // queue, so it is already false while the last batch is under way.
    morePending = ! pendingIds.isEmpty();
}

void PatchSettingsController::sendBatch()
{
    // Kept apart from the queue handling so that timerCallback can repeat the same batch without
    // taking new ids or resetting the retry count.
    getPatchKem27Parameter (batchIds);
    replyTimer.start (replyTimeoutMs);
}

void PatchSettingsController::getPatchKem27Parameter (juce::Array<int> ids)
{
    GeneralController::getKem27Parameter (ids);
}

//==============================================================================
void PatchSettingsController::onReceiveKem27Parameter (const unsigned char* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    replyTimer.stop();
    // The empty id list marks the batch as answered, so a refusal that arrives later is ignored.
    batchIds.clearQuick();
    retries = 0;

    const auto values = GeneralController::kem27ReplyValues (message, length);
    // Values are matched to parameters by order. A reply that is too short fills only the first
    // ones, and the others keep their values.
    const int count = juce::jmin (batchIndices.size(), batchSize, values.size());
    for (int i = 0; i < count; ++i)
    {
        // The array hands out a var that refers to the same object as the stored one, so setting
        // the property changes the table itself.
        const auto& entry = parameters[batchIndices[i]];
        if (hasBlockPlace (entry))
            entry.getDynamicObject()->setProperty ("value", values[i]);
    }
    batchIndices.clearQuick();
    continueRead();
}

void PatchSettingsController::onReceiveKem27PatchNack()
{
    JUCE_ASSERT_MESSAGE_THREAD
    replyTimer.stop();
    // Copied first, because the batch lists are cleared below and the copies go back into the
    // queue.
    const auto refusedIds = batchIds;
    const auto refusedIndices = batchIndices;
    batchIds.clearQuick();
    retries = 0;
    if (refusedIds.isEmpty())
        return;

    batchIndices.clearQuick();
    // A batch of one cannot be split further, so its parameter is skipped and the read goes on.
    if (refusedIds.size() == 1 || refusedIds.size() != refusedIndices.size())
    {
        continueRead(); // the refused parameters keep their values
        return;
    }

    // One bad id can refuse a whole batch, so the batch returns to the front of the queue and is
    // sent one id at a time. If 10, 11 and 12 were refused together and only 11 is bad, 10 and 12
    // are still read. Single mode then lasts until the read ends.
    pendingIds.insertArray (0, refusedIds.begin(), refusedIds.size());
    pendingIndices.insertArray (0, refusedIndices.begin(), refusedIndices.size());
    singleMode = true;
    getAllPatchKem27Parameters();
}

void PatchSettingsController::continueRead()
{
    if (morePending)
        getAllPatchKem27Parameters();
    else
        finishKem27PatchBatch();
}

void PatchSettingsController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    replyTimer.stop();
    if (! kem27BatchInFlight())
        return;
    // Each batch is sent once and then up to maxResends more times, since the count starts again
    // at 0 for every new batch.
    if (retries < maxResends)
    {
        ++retries;
        sendBatch();
        return;
    }

    // Cancelled before the message, so busy is false and the queue empty by then. Values from
    // earlier batches stay in the table, and the change message lets the listeners show them.
    cancelKem27ParameterRead();
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Some Patch Parameters Were Not Read",
                             "The device didn't respond in time while reading patch parameters, even after retrying. "
                             "Some values may be missing or out of date. Please try reconnecting.");
    sendChangeMessage();
}

void PatchSettingsController::finishKem27PatchBatch()
{
    singleMode = false;
    // Asked while busy is still set; the answer comes later, so listeners may be told before patch
    // and bank are known.
    requestCurrentPatchAndBankKEM27();
    busy = false;
    sendChangeMessage();
}

void PatchSettingsController::cancelKem27ParameterRead()
{
    // The timer stops first, then every part of the read state is reset. Leftover ids would
    // otherwise be taken for the queue of the next read, which refills only when it is empty.
    replyTimer.stop();
    busy = false;
    morePending = false;
    singleMode = false;
    awaitingPatchAndBank = false;
    pendingIds.clearQuick();
    pendingIndices.clearQuick();
    batchIds.clearQuick();
    batchIndices.clearQuick();
    batchSize = 0;
    retries = 0;
}

//==============================================================================
void PatchSettingsController::requestCurrentPatchAndBankKEM27()
{
    awaitingPatchAndBank = true;
    // Each request gets its own number, so an old timeout cannot end a newer wait. If request 4 is
    // followed by request 5, the timeout of 4 finds 5 and leaves the flag set.
    const int token = ++patchAndBankToken;
    std::weak_ptr<int> alive = lifetime;
    Scheduler::get().callAfterDelay (patchAndBankTimeoutMs, [this, alive, token]
                                     {
                                         if (! alive.expired() && token == patchAndBankToken)
                                             awaitingPatchAndBank = false;
                                     });
    // Patch first, bank second: onReceiveKem27PatchAndBank reads the values in this order.
    getPatchKem27Parameter ({ globalParameterIdAt (patchByteIndex, patchIdFallback),
                              globalParameterIdAt (bankByteIndex, bankIdFallback) });
}

void PatchSettingsController::onReceiveKem27PatchAndBank (const unsigned char* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingPatchAndBank = false;
    const auto values = GeneralController::kem27ReplyValues (message, length);
    // An incomplete answer changes neither value, so patch and bank always come from the same
    // reply.
    if (values.size() < 2)
        return;
    currentPatch = values[0];
    currentBank = values[1];
}

void PatchSettingsController::saveCurrentPatchKEM27()
{
    // The casts turn negative numbers into very large ones, so one comparison refuses both ends of
    // the range. Patches 0 to 127 and banks 0 to 3 pass.
    if ((unsigned int) currentPatch > 127u || (unsigned int) currentBank > 3u || core().generalController == nullptr)
    {
        // The store names its slot: without the device's answer there is none to name.
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Patch Not Saved",
                                 "The device has not reported which patch is current yet, so the patch cannot be saved. "
                                 "Press Reload, then Save again.");
        return;
    }
    // Bank and patch are packed into one number above the base: patch 5 in bank 2 gives 512 + 128
    // * 2 + 5 = 773. The range test above keeps a patch from spilling into the next bank.
    GeneralController::setKem27Parameter (storeParameterId, storeBase + 128 * currentBank + currentPatch);
}
