#include "librarian/LibrarianController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/DumpFileMessages.h"
#include "update/UpdateController.h"

namespace
{
constexpr int replyTimeOutMs = 10000;
constexpr int queueBusyRetryMs = 100;
constexpr int writeStepMs = 500;
constexpr int maxExtraReads = 2;
constexpr int nameLength = 16;

/** Firmware 0.3.104 or later ends the QV-Lo write header with the version bytes. */
bool qvloHeaderHasFirmware()
{
    auto* update = CoreController::getInstance()->updateController.get();
    if (update == nullptr)
        return false;
    const auto& v = update->currentVersion;
    return v[0] > 0 || v[1] > 3 || (v[1] == 3 && v[2] >= 104);
}

juce::String printableName (const juce::String& text)
{
    juce::String name;
    for (auto c : text)
        if (c >= 32 && c <= 126)
            name += juce::String::charToString (c);
    return name.substring (0, nameLength).paddedRight (' ', nameLength);
}
} // namespace

//==============================================================================
void LibrarianController::queueSlotRead (bool kem27, bool sequence, int slot)
{
    const auto& tags = kem27 ? slotTagsKEM27 : slotTagsQVLO;
    if (! juce::isPositiveAndBelow (slot, tags.size()))
        return;
    // A read that brings nothing must not find the dump of an earlier read.
    auto& cache = sequence ? sequenceDataKEM27 : (kem27 ? patchDataKEM27 : patchDataQVLO);
    if (slot < cache.size())
        cache.set (slot, {});

    busy = true;
    startTimer (replyTimeOutMs);
    DumpFileTask task;
    task.operation = "get";
    task.kind = sequence ? "Sequence" : "Preset";
    task.fileName = DumpFileMessages::paddedName (tags[slot], 4);
    const auto requestName = DumpFileMessages::paddedName ((sequence ? "SeqX " : "PatchX ") + tags[slot]);
    CoreController::getInstance()->submitDumpFileTask (
        task, buildRequest (DumpFileMessages::readRequestPayload (requestName, kem27 ? Bytes() : firmwareBytes())));
}

void LibrarianController::loadPresetDataByIndexKEM27 (int slot) { queueSlotRead (true, false, slot); }
void LibrarianController::loadPresetDataByIndexQVLO (int slot) { queueSlotRead (false, false, slot); }
void LibrarianController::loadSequenceDataByIndexKEM27 (int slot) { queueSlotRead (true, true, slot); }

void LibrarianController::queueSlotWrite (bool kem27, bool sequence, const Bytes& data, int slot, int declaredLength)
{
    const auto& tags = kem27 ? slotTagsKEM27 : slotTagsQVLO;
    if (! juce::isPositiveAndBelow (slot, tags.size()))
        return;

    DumpFileTask task;
    task.operation = "set";
    task.kind = sequence ? "Sequence" : "Preset";
    task.size = declaredLength;
    task.fileName = DumpFileMessages::paddedName ((sequence ? "SeqX " : "PatchX ") + tags[slot]);
    task.data = data;
    task.dataCopy = data;
    const auto tail = ! kem27 && qvloHeaderHasFirmware() ? firmwareBytes() : Bytes();
    CoreController::getInstance()->submitDumpFileTask (
        task, buildRequest (DumpFileMessages::writeHeaderPayload ((juce::uint32) declaredLength, task.fileName, tail)));
}

void LibrarianController::saveOnePatch (Bytes patch, int slot, int size) { queueSlotWrite (false, false, patch, slot, size); }
void LibrarianController::saveOnePatchKem27 (Bytes patch, int slot, int size) { queueSlotWrite (true, false, patch, slot, size); }
void LibrarianController::saveOneSequenceKem27 (Bytes sequence, int slot, int size) { queueSlotWrite (true, true, sequence, slot, size); }

void LibrarianController::storeSlotDump (bool kem27, int slot, const Bytes& data, int declaredLength)
{
    auto store = [&] (juce::Array<Bytes>& cache, juce::Array<int>& lengths, int& lastLength)
    {
        if (slot < cache.size())
            cache.set (slot, data);
        else
            cache.add (data);
        if (slot < lengths.size())
            lengths.set (slot, declaredLength);
        lastLength = declaredLength;
    };
    if (! kem27)
        store (patchDataQVLO, patchDeclaredLengthsQVLO, patchDeclaredLength);
    else if (readingSequence)
        store (sequenceDataKEM27, sequenceDeclaredLengthsKEM27, sequenceDeclaredLength);
    else
        store (patchDataKEM27, patchDeclaredLengthsKEM27, patchDeclaredLength);
}

//==============================================================================
bool LibrarianController::startRename (int slot, const juce::String& newName)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Only the KEM 27 keeps its name in the patch's first bytes.
    if (busy || ! isKem27Device() || ! juce::isPositiveAndBelow (slot, slotCount))
        return false;
    renamePending = true;
    renameSlot = slot;
    renameNewName = printableName (newName);
    auto* core = CoreController::getInstance();
    core->busyProgress = 1.1;
    core->busyText = "Renaming " + formatSlotTag (slot) + "...";
    sendChangeMessage();
    loadPresetDataByIndexKEM27 (slot);
    return true;
}

void LibrarianController::timeOutRename()
{
    stopTimer();
    busy = false;
    renamePending = false;
    renameSlot = -1;
    renameNewName.clear();
    auto* core = CoreController::getInstance();
    core->busyProgress = 0.0;
    core->busyText.clear();
    sendChangeMessage();
    operationFailed = true;
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Rename Failed",
                             "The device didn't respond in time while reading the patch to rename. Please try again.");
}

//==============================================================================
// Read-then-write move save

void LibrarianController::loadMultiplePatches()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! multiLoadActive && ! multiSaveActive)
    {
        failedReads.clear();
        multiLoadRetryCount = 0;
        awaitingPatch = false;
        readingSequence = false;
    }
    busy = true;
    multiLoadActive = true;
    auto* core = CoreController::getInstance();
    if (! core->dumpFileQueue.isEmpty())
    {
        startTimer (queueBusyRetryMs);
        return;
    }
    core->busyProgress = 1.1;
    sendChangeMessage();

    const bool kem27 = isKem27Device();
    if (! readPhaseStep (kem27))
        endReadPhase (kem27);
}

bool LibrarianController::readPhaseStep (bool kem27)
{
    auto& origins = kem27 ? movedOriginsKEM27 : movedOriginsQVLO;
    auto& patches = kem27 ? patchDataKEM27 : patchDataQVLO;
    auto giveUp = [&] (int slot)
    {
        multiLoadRetryCount = 0;
        readingSequence = false;
        failedReads.addIfNotAlreadyThere (slot);
        origins.removeFirstMatchingValue (slot);
    };

    if (awaitingPatch && ! origins.isEmpty())
    {
        awaitingPatch = false;
        const int s = origins.getFirst();
        if (! patches[s].isEmpty())
        {
            multiLoadRetryCount = 0;
            if (kem27)
            {
                readingSequence = true;
                loadSequenceDataByIndexKEM27 (s);
                return true;
            }
            origins.remove (0);
        }
        else if (multiLoadRetryCount < maxExtraReads)
        {
            ++multiLoadRetryCount;
            awaitingPatch = true;
            queueSlotRead (kem27, false, s);
            return true;
        }
        else
        {
            giveUp (s);
        }
    }
    else if (readingSequence && ! origins.isEmpty())
    {
        const int s = origins.getFirst();
        if (! sequenceDataKEM27[s].isEmpty())
        {
            multiLoadRetryCount = 0;
            readingSequence = false;
            origins.remove (0);
        }
        else if (multiLoadRetryCount < maxExtraReads)
        {
            ++multiLoadRetryCount;
            loadSequenceDataByIndexKEM27 (s);
            return true;
        }
        else
        {
            giveUp (s);
        }
    }
    awaitingPatch = false;
    readingSequence = false;

    if (origins.isEmpty())
        return false;
    awaitingPatch = true;
    queueSlotRead (kem27, false, origins.getFirst());
    return true;
}

void LibrarianController::endReadPhase (bool kem27)
{
    stopTimer();
    multiLoadActive = false;
    dropUnsafeMoves (kem27);
    if (! (kem27 ? movesKEM27 : movesQVLO).isEmpty())
    {
        multiSaveActive = true;
        patchWritten = false;
        startTimer (writeStepMs);
        return;
    }
    busy = false;
    CoreController::getInstance()->busyProgress = 0.0;
    sendChangeMessage();
    reportFailedLoads (kem27);
}

void LibrarianController::dropUnsafeMoves (bool kem27)
{
    auto& moves = kem27 ? movesKEM27 : movesQVLO;
    const auto& patches = kem27 ? patchDataKEM27 : patchDataQVLO;
    for (auto& move : moves)
        if (patches[move.origin].isEmpty() || (kem27 && sequenceDataKEM27[move.origin].isEmpty()))
            failedReads.addIfNotAlreadyThere (move.origin);

    // A patch stays where it is when it cannot be written; then nothing may overwrite it either.
    juce::Array<int> keptInPlace (failedReads);
    for (bool changed = true; changed;)
    {
        changed = false;
        for (int i = moves.size(); --i >= 0;)
        {
            const auto move = moves[i];
            if (keptInPlace.contains (move.origin) || keptInPlace.contains (move.destination))
            {
                moves.remove (i);
                keptInPlace.addIfNotAlreadyThere (move.origin);
                changed = true;
            }
        }
    }
}

void LibrarianController::saveMultiplePatches()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const bool kem27 = isKem27Device();
    auto& moves = kem27 ? movesKEM27 : movesQVLO;
    auto* core = CoreController::getInstance();
    busy = true;
    multiSaveActive = true;
    core->busyProgress = 1.1;
    sendChangeMessage();
    if (! core->dumpFileQueue.isEmpty())
    {
        startTimer (queueBusyRetryMs);
        return;
    }

    if (patchWritten && ! moves.isEmpty())
    {
        patchWritten = false;
        const auto move = moves.removeAndReturn (0);
        saveOneSequenceKem27 (sequenceDataKEM27[move.origin], move.destination, sequenceDeclaredLengthsKEM27[move.origin]);
        startTimer (writeStepMs);
        return;
    }
    if (moves.isEmpty())
    {
        stopTimer();
        busy = false;
        multiSaveActive = false;
        patchWritten = false;
        core->busyProgress = 0.0;
        refreshPatchNames();
        reportFailedLoads (kem27);
        return;
    }

    const auto move = moves.getFirst();
    if (kem27)
    {
        saveOnePatchKem27 (patchDataKEM27[move.origin], move.destination, patchDeclaredLengthsKEM27[move.origin]);
        patchWritten = true;
    }
    else
    {
        saveOnePatch (patchDataQVLO[move.origin], move.destination, patchDeclaredLengthsQVLO[move.origin]);
        moves.remove (0);
    }
    startTimer (writeStepMs);
}

void LibrarianController::reportFailedLoadsKEM27()
{
    reportFailedLoads (true);
}

void LibrarianController::reportFailedLoads (bool kem27)
{
    const auto& tags = kem27 ? slotTagsKEM27 : slotTagsQVLO;
    juce::StringArray reads;
    for (auto slot : failedReads)
        reads.add (juce::isPositiveAndBelow (slot, tags.size()) ? tags[slot] : juce::String (slot));
    failedReads.clear();
    auto* core = CoreController::getInstance();
    const auto writes = core->failedDumpFileNames;
    core->failedDumpFileNames.clear();
    if (reads.isEmpty() && writes.isEmpty())
        return;

    juce::StringArray parts;
    if (! reads.isEmpty())
        parts.add ("the device didn't respond in time while reading " + juce::String (reads.size())
                   + (reads.size() == 1 ? " slot (" : " slots (") + reads.joinIntoString (", ") + ")");
    if (! writes.isEmpty())
        parts.add ("the device rejected " + juce::String (writes.size()) + (writes.size() == 1 ? " write (" : " writes (")
                   + writes.joinIntoString (", ") + ")");
    operationFailed = true;
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Some Patches Were Not Saved",
                             "Some patches were left unchanged because " + parts.joinIntoString (", and ")
                                 + ", even after retrying. Please try that move again.");
}
