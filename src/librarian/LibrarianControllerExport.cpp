/*
 * Runs a preset export as a queue of slot reads on the message thread. startExport checks the
 * request and fills the queue, advanceExportQueue queues the read for the next slot, and
 * continueExport turns the data into a record and paces the next step with the timer. Records
 * either go to a file each or gather in exportRecords until the queue is empty and they are
 * written together.
 */
#include "librarian/LibrarianController.h"

#include "core/CoreController.h"
#include "platform/PlainFileName.h"

namespace
{
// Counts reads after the first, so a slot is requested up to three times before it fails.
constexpr int maxExtraReads = 2;
}

// All checks come before the first state change, so a false return leaves a running export alone
// and completion isn't stored. An empty file selects one file per preset inside folder; otherwise
// folder is ignored.
bool LibrarianController::startExport (const juce::Array<int>& slots, PresetFileFormat format, const juce::File& file,
                                       const juce::File& folder, Completion completion)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (busy || slots.isEmpty())
        return false;
    for (auto slot : slots)
        if (! juce::isPositiveAndBelow (slot, slotCount))
            return false;

    busy = true;
    exportIsKem27 = isKem27Device();
    exportQueue = slots;
    exportTotal = slots.size();
    exportFormat = format;
    exportCompletion = std::move (completion);
    exportIndividually = file == juce::File();
    if (exportIndividually)
    {
        exportDirectory = folder;
        exportFailedCount = 0;
    }
    else
    {
        exportRecords.clear();
        exportFile = file;
    }
    advanceExportQueue();
    return true;
}

void LibrarianController::advanceExportQueue()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (exportQueue.isEmpty())
    {
        if (exportIndividually)
            finishIndividualExport();
        else
            writeExportRecords();
        return;
    }

    // Computed before the slot is removed: with three slots in all and two still queued, 3 - 2 + 1
    // gives position 2.
    const int position = exportTotal - exportQueue.size() + 1;
    const int slot = exportQueue.removeAndReturn (0);
    auto* core = CoreController::getInstance();
    core->busyProgress = (double) position / (double) exportTotal;
    core->busyText = "Exporting " + formatSlotTag (slot) + " (" + juce::String (position) + "/"
                     + juce::String (exportTotal) + ")...";
    sendChangeMessage();

    exportIndex = slot;
    exportRetryCount = 0;
    exportPresetName = getPatchNameByIndex (slot);
    readingSequence = false;
    exportReadActive = true;
    queueSlotRead (exportIsKem27, false, slot);
}

void LibrarianController::discardStaleExportReadTask()
{
    CoreController::getInstance()->abandonFrontDumpFileTask ("get");
}

void LibrarianController::timeOutExportRead()
{
    if (exportRetryCount < maxExtraReads)
    {
        // A retry starts over with the patch even when the sequence read timed out, so both flags
        // are cleared before the new read is queued.
        ++exportRetryCount;
        stopTimer();
        discardStaleExportReadTask();
        readingSequence = false;
        sequenceReadPending = false;
        queueSlotRead (exportIsKem27, false, exportIndex);
        return;
    }
    failCurrentExportIndex ("The device didn't respond in time.", true);
}

void LibrarianController::continueExport()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const int pace = exportPaceMs();
    // A KEM 27 slot takes two passes: the first ends here by arming the sequence read, the second
    // finds readingSequence set and builds the record.
    if (exportIsKem27 && ! readingSequence)
    {
        readingSequence = true;
        sequenceReadPending = true;
        startTimer (pace);
        return;
    }

    stopTimer();
    readingSequence = false;
    exportReadActive = false;
    const int slot = exportIndex;
    ExportedPresetRecord record;
    record.slot = slot;
    record.name = exportPresetName;
    record.patchData = (exportIsKem27 ? patchDataKEM27 : patchDataQVLO)[slot];
    record.patchDeclaredLength = (exportIsKem27 ? patchDeclaredLengthsKEM27 : patchDeclaredLengthsQVLO)[slot];
    if (exportIsKem27)
    {
        record.sequenceData = sequenceDataKEM27[slot];
        record.sequenceDeclaredLength = sequenceDeclaredLengthsKEM27[slot];
    }

    // A record the import would refuse makes a backup that cannot be restored.
    if (! isRecordWithinFileBounds (record, exportIsKem27))
    {
        failCurrentExportIndex ("The device returned no usable data for " + formatSlotTag (slot) + ". Please try again.",
                                false);
        return;
    }

    if (exportIndividually)
    {
        const auto extension = exportFormat == syxFile ? ".syx" : ".vmpreset";
        // A taken name gets a bracketed number, so two presets whose cleaned name is Bass become
        // Bass.syx and Bass (2).syx.
        const auto target = exportDirectory.getNonexistentChildFile (PlainFileName::fromText (sanitizeForFilename (exportPresetName), "Untitled"),
                                                                     extension, true);
        // A broken link is no file to the framework: nothing is written through or over it.
        if (! PlainFileName::mayReplace (target) || ! writePresetRecordsToFile (target, { record }))
            ++exportFailedCount;
    }
    else
    {
        exportRecords.add (record);
    }

    if (! exportQueue.isEmpty())
    {
        exportAdvancePending = true;
        startTimer (pace);
    }
    else if (exportIndividually)
    {
        finishIndividualExport();
    }
    else
    {
        writeExportRecords();
    }
}
