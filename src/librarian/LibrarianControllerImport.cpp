#include "librarian/LibrarianController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/Scheduler.h"

namespace
{
constexpr int importStepMs = 500;
constexpr int stallRetryMs = 100;
constexpr juce::uint32 stallLimitMs = 8000;

juce::uint32 nowMs()
{
    return (juce::uint32) (juce::int64) Scheduler::get().getMillisecondCounter();
}

/** The slots (one-based tags) of refused transfers; other names as they are, each once. */
juce::StringArray failedWriteSlots (const juce::StringArray& names)
{
    juce::StringArray result;
    for (auto& name : names)
    {
        const int slot = LibrarianController::slotIndexFromDeviceTag (name.getLastCharacters (4));
        result.addIfNotAlreadyThere (slot >= 0 ? LibrarianController::formatSlotTag (slot) : name);
    }
    return result;
}

juce::StringArray takeFailedWriteSlots()
{
    auto* core = CoreController::getInstance();
    auto slots = failedWriteSlots (core->failedDumpFileNames);
    core->failedDumpFileNames.clear();
    return slots;
}
} // namespace

bool LibrarianController::startImport (const juce::Array<ImportQueueEntry>& entries, bool kem27, Completion completion)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (busy || entries.isEmpty() || kem27 != isKem27Device())
        return false;
    for (auto& entry : entries)
        if (! juce::isPositiveAndBelow (entry.targetSlot, slotCount))
            return false;

    busy = true;
    importIsKem27 = kem27;
    importQueue = entries;
    importTotal = entries.size();
    importCompletion = std::move (completion);
    CoreController::getInstance()->failedDumpFileNames.clear();
    advanceImportQueue();
    return true;
}

LibrarianController::Completion LibrarianController::takeImportCompletion()
{
    auto completion = std::move (importCompletion);
    importCompletion = nullptr;
    return completion;
}

void LibrarianController::advanceImportQueue()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* core = CoreController::getInstance();
    if (importQueue.isEmpty())
    {
        busy = false;
        auto completion = takeImportCompletion();
        const auto failed = takeFailedWriteSlots();
        core->busyText = "Refreshing patch names...";
        sendChangeMessage();
        refreshPatchNames();
        if (! completion)
            return;
        if (failed.isEmpty())
            completion (true, {});
        else
            completion (false, juce::String (failed.size()) + " of " + juce::String (importTotal)
                                   + " preset(s) could not be written " + juce::String::charToString (0x2014)
                                   + " the device rejected them even after retrying (" + failed.joinIntoString (", ")
                                   + "). Those slots may be incomplete; please import them again.");
        return;
    }

    const int position = importTotal - importQueue.size() + 1;
    const auto entry = importQueue.removeAndReturn (0);
    core->busyProgress = (double) position / (double) importTotal;
    core->busyText = "Importing " + formatSlotTag (entry.targetSlot) + " (" + juce::String (position) + "/"
                     + juce::String (importTotal) + ")...";
    sendChangeMessage();

    importTargetSlot = entry.targetSlot;
    importPatchData = entry.record.patchData;
    importPatchDeclaredLength = entry.record.patchDeclaredLength;
    importSequenceData = entry.record.sequenceData;
    importSequenceDeclaredLength = entry.record.sequenceDeclaredLength;
    importStep = 0;
    importStepActive = true;
    advanceImportSingle();
}

void LibrarianController::advanceImportSingle()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* core = CoreController::getInstance();
    auto queueBusy = [&]
    {
        if (core->dumpFileQueue.isEmpty())
            return false;
        if (nowMs() - importStepStartMs > stallLimitMs)
            abortImportOnStall();
        else
            startTimer (stallRetryMs);
        return true;
    };

    switch (importStep)
    {
        case 0:
            if (importIsKem27)
                saveOnePatchKem27 (importPatchData, importTargetSlot, importPatchDeclaredLength);
            else
                saveOnePatch (importPatchData, importTargetSlot, importPatchDeclaredLength);
            importStep = importIsKem27 ? 1 : 3;
            importStepStartMs = nowMs();
            sendChangeMessage();
            startTimer (importStepMs);
            return;
        case 1:
            if (queueBusy())
                return;
            importStep = 2;
            [[fallthrough]];
        case 2:
            saveOneSequenceKem27 (importSequenceData, importTargetSlot, importSequenceDeclaredLength);
            importStep = 3;
            importStepStartMs = nowMs();
            sendChangeMessage();
            startTimer (importStepMs);
            return;
        case 3:
            if (queueBusy())
                return;
            if (! importQueue.isEmpty())
            {
                importStepActive = false;
                advanceImportQueue();
                return;
            }
            importStep = 4;
            core->busyText = "Finishing...";
            sendChangeMessage();
            startTimer (importStepMs);
            return;
        default:
            stopTimer();
            importStepActive = false;
            advanceImportQueue();
            return;
    }
}

void LibrarianController::abortImportOnStall()
{
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    auto* core = CoreController::getInstance();
    core->abandonFrontDumpFileTask ("set");
    const auto tag = formatSlotTag (importTargetSlot);
    const int written = importTotal - importQueue.size() - 1;
    auto rejected = takeFailedWriteSlots();
    rejected.removeString (tag);

    importQueue.clear();
    importStepActive = false;
    busy = false;
    core->busyProgress = 0.0;
    core->busyText.clear();
    sendChangeMessage();

    if (auto completion = takeImportCompletion())
        completion (false, "The device stopped responding while importing " + tag + ". " + juce::String (written) + " of "
                               + juce::String (importTotal) + " preset(s) were written before that; " + tag
                               + " may be incomplete and the rest were not imported."
                               + (rejected.isEmpty() ? juce::String()
                                                     : " The device also rejected " + rejected.joinIntoString (", ") + ".")
                               + " Check the connection and import again.");
}

void LibrarianController::reportInterruptedByDisconnect()
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::String title, text;
    if (exportCompletion)
    {
        title = "Export Interrupted";
        const int read = exportTotal - exportQueue.size() - (exportReadActive ? 1 : 0);
        text = "The device was disconnected after " + juce::String (read) + " of " + juce::String (exportTotal)
             + " preset(s) had been read. ";
        if (exportIndividually)
            text << "The " << juce::jmax (read - exportFailedCount, 0) << " file(s) already saved in \""
                 << exportDirectory.getFullPathName() << "\" are complete; the rest were not exported.";
        else
            text << "No file was written.";
    }
    else if (importCompletion)
    {
        title = "Import Interrupted";
        const int written = importTotal - importQueue.size() - (importStepActive ? 1 : 0);
        text = "The device was disconnected after " + juce::String (written) + " of " + juce::String (importTotal)
             + " preset(s) had been written.";
        if (importStepActive)
            text << " " << formatSlotTag (importTargetSlot) << " was being written and may be incomplete.";
        text << " Reconnect the device and import again.";
    }
    if (title.isEmpty())
        return;

    exportCompletion = nullptr;
    importCompletion = nullptr;
    juce::MessageManager::callAsync ([title, text]
    {
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, title, text);
    });
}
