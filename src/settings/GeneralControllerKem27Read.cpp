#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/DumpFileMessages.h"
#include "core/Scheduler.h"
#include "devices/Tool.h"
#include "librarian/LibrarianController.h"
#include "settings/PatchSettingsController.h"

namespace
{
constexpr juce::uint8 readSelector = 0x1F;
constexpr juce::uint8 writeSelector = 0x0A;
constexpr int keepAlivePeriodMs = 3000;
const juce::String atrophyNamesFile ("Atrophy Names");
constexpr int atrophyRequestNameBytes = 16;
constexpr int atrophyTaskNameBytes = 17;

CoreController& core()
{
    return *CoreController::getInstance();
}

juce::int64 now()
{
    return (juce::int64) Scheduler::get().getMillisecondCounter();
}
} // namespace

//==============================================================================
juce::Array<int> GeneralController::kem27ReplyValues (const juce::uint8* message, int length)
{
    juce::Array<int> words;
    if (message == nullptr || length < 14)
        return words;

    Bytes unpacked;
    unpacked.resize ((length - 13) / 8 * 7);
    unpacked.resize ((int) LibrarianController::UnpackSysexData (message + 11, unpacked.getRawDataPointer(),
                                                                 (juce::uint32) (length - 13)));
    for (int i = 0; i + 1 < unpacked.size(); i += 2)
        words.add (unpacked[i] | (unpacked[i + 1] << 8));
    return words;
}

bool GeneralController::kem27FieldGiven (const juce::var& entry, const juce::Identifier& field)
{
    auto* object = entry.getDynamicObject();
    return object != nullptr && object->hasProperty (field) && object->getProperty (field).toString().trim().isNotEmpty();
}

void GeneralController::getKem27Parameter (juce::Array<int> ids)
{
    const auto* device = core().findCurrentDevice();
    if (device == nullptr)
        return;
    Bytes payload { readSelector, 0x00 };
    for (auto id : ids)
    {
        payload.add ((juce::uint8) (id & 0x7F));
        payload.add ((juce::uint8) ((id >> 7) & 0x7F));
        payload.add (0x00);
    }
    sendToCurrentDevice (frameForDevice (*device, payload, kem27ParameterCommand, -1));
}

void GeneralController::setKem27Parameter (int parameterId, int value)
{
    const auto* device = core().findCurrentDevice();
    if (device == nullptr)
        return;
    const Bytes payload { writeSelector, 0x00,
                          (juce::uint8) (parameterId & 0x7F), (juce::uint8) ((parameterId >> 7) & 0x7F),
                          (juce::uint8) (value & 0x7F), (juce::uint8) ((value >> 7) & 0x7F),
                          (juce::uint8) ((value >> 14) & 0x7F), 0x00 };
    sendToCurrentDevice (frameForDevice (*device, payload, kem27ParameterCommand, -1));
}

juce::String GeneralController::getAtrophyNameByIndex (int index) const
{
    return juce::isPositiveAndBelow (index, atrophyNames.size()) ? atrophyNames[index] : juce::String();
}

//==============================================================================
void GeneralController::cancelKem27GlobalParameterRead()
{
    singleMode = false;
    morePending = false;
    busy = false;
    pendingIds.clearQuick();
    batchIds.clearQuick();
    batchSize = 0;
    batchStart = 0;
    retries = 0;
}

bool GeneralController::kem27GlobalReadMustWait() const
{
    auto& c = core();
    if (auto* patch = c.patchSettingsController.get(); patch != nullptr && (patch->busy || patch->awaitingPatchAndBank))
        return true;
    if (! c.dumpFileQueue.isEmpty())
        return true;
    auto* librarian = c.librarianController.get();
    return librarian != nullptr && librarian->busy;
}

void GeneralController::startKem27GlobalParameterRead()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (kem27GlobalReadMustWait())
    {
        if (startDeferred)
            return;
        startDeferred = true;
        std::weak_ptr<int> alive = lifetime;
        Scheduler::get().callAfterDelay (kem27StartRetryMs, [this, alive]
                                         {
                                             if (alive.expired())
                                                 return;
                                             startDeferred = false;
                                             // A read started meanwhile is the one this retry waited for.
                                             if (! busy)
                                                 startKem27GlobalParameterRead();
                                         });
        return;
    }
    busy = true;
    singleMode = false;
    getAllKem27Parameter();
}

juce::Array<int> GeneralController::kem27ParameterPositions() const
{
    juce::Array<int> positions;
    for (int i = 0; i < values.size(); ++i)
        if (kem27FieldGiven (values.getReference (i), "parameterId"))
            positions.add (i);
    return positions;
}

void GeneralController::getAllKem27Parameter()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (pendingIds.isEmpty())
    {
        morePending = false;
        batchStart = 0;
        for (auto position : kem27ParameterPositions())
            pendingIds.add (values[position]["parameterId"].toString().getIntValue());
    }
    if (pendingIds.isEmpty())
    {
        // A table without parameters has nothing to ask: the read is over at once.
        endKem27Read();
        return;
    }

    const int n = singleMode ? 1 : juce::jmin (kem27MaxBatchIds, pendingIds.size());
    batchIds.clearQuick();
    batchIds.addArray (pendingIds, 0, n);
    pendingIds.removeRange (0, n);
    batchSize = n;
    retries = 0;
    requestTime = now();

    getKem27Parameter (batchIds);
    startTimer (kem27ReplyTimeoutMs);
    morePending = ! pendingIds.isEmpty();
}

void GeneralController::onReceiveKem27Parameter (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    batchIds.clearQuick();
    retries = 0;

    // Reply values belong to the entries the batch was taken from, whichever entries of the
    // table carry no parameter id.
    const auto words = kem27ReplyValues (message, length);
    const auto positions = kem27ParameterPositions();
    for (int i = 0; i < batchSize && i < words.size() && batchStart + i < positions.size(); ++i)
    {
        auto& entry = values.getReference (positions[batchStart + i]);
        if (kem27FieldGiven (entry, "byteIdx") && kem27FieldGiven (entry, "numBytes"))
            entry.getDynamicObject()->setProperty ("value", words[i]);
    }
    advanceKem27Read();
}

void GeneralController::onReceiveKem27GlobalNack()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto refused = batchIds;
    batchIds.clearQuick();
    retries = 0;
    if (refused.isEmpty())
        return;

    if (refused.size() == 1)
    {
        advanceKem27Read(); // the refused parameter keeps its value
        return;
    }

    pendingIds.insertArray (0, refused.begin(), refused.size());
    singleMode = true;
    getAllKem27Parameter();
}

void GeneralController::advanceKem27Read()
{
    batchStart += batchSize;
    if (morePending)
        getAllKem27Parameter();
    else
        endKem27Read();
}

void GeneralController::endKem27Read()
{
    busy = false;
    singleMode = false;
    loadAtrophyNamesKEM27();
    finishKem27GlobalBatch();
}

void GeneralController::finishKem27GlobalBatch()
{
    sendChangeMessage();
}

//==============================================================================
void GeneralController::kem27ReadWatchdog()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! kem27BatchInFlight())
        return;
    const auto time = now();
    if (time - requestTime < kem27ReplyTimeoutMs)
        return;

    if (retries < kem27MaxResends)
    {
        ++retries;
        requestTime = time;
        getKem27Parameter (batchIds);
        return;
    }

    cancelKem27GlobalParameterRead();
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Some Parameters Were Not Read",
                             "The device didn't respond in time while reading global parameters, even after retrying. "
                             "Some values may be missing or out of date. Please try reconnecting.");
    sendChangeMessage();
}

//==============================================================================
void GeneralController::loadAtrophyNamesKEM27()
{
    const auto payload = DumpFileMessages::readRequestPayload (DumpFileMessages::paddedName (atrophyNamesFile, atrophyRequestNameBytes), {});
    DumpFileTask task;
    task.operation = "get";
    task.kind = "General";
    task.fileName = DumpFileMessages::paddedName (atrophyNamesFile, atrophyTaskNameBytes);
    core().submitDumpFileTask (task, Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID (0x00, 0x01, 0x3E, payload));
}

void GeneralController::onReceiveAtrophyNamesKEM27 (const Bytes& unpacked)
{
    JUCE_ASSERT_MESSAGE_THREAD
    atrophyNames.clear();
    juce::String current;
    auto addCurrent = [&]
    {
        if (current.trim().isNotEmpty())
            atrophyNames.add (current.trim());
    };
    for (auto byte : unpacked)
    {
        if (byte >= 'A' && byte <= 'Z')
        {
            addCurrent();
            current = juce::String::charToString ((juce::juce_wchar) byte);
        }
        else if (byte >= 0x20 && byte <= 0x7E)
        {
            current += juce::String::charToString ((juce::juce_wchar) byte);
        }
    }
    addCurrent();

    // The same timer carries the keep-alive, which must go on after the read.
    if (keepAlive)
        startTimer (keepAlivePeriodMs);
    else
        stopTimer();
    core().busyProgress = 0.0;
    sendChangeMessage();
}
