#include "core/CoreController.h"

#include "core/DumpFileMessages.h"
#include "core/Scheduler.h"
#include "devices/ToolSysex.h"
#include "librarian/LibrarianController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "update/UpdateController.h"

namespace
{
using Bytes = juce::Array<juce::uint8>;
using DumpFileMessages::Reply;

const juce::String kem27Name ("Kem 27");
const juce::String readOperation ("get");
const juce::String writeOperation ("set");

constexpr int kem27DeferralMs = 50;
constexpr int watchdogMs = 4000;
constexpr int refusedWriteResendMs = 300;
constexpr int unacknowledgedEofMs = 500;
constexpr int emptyReadLibrarianDelayMs = 1000;
constexpr int maxWriteRetries = 3;

/** Runs a step later on the scheduler, unless the core has been deleted by then. */
void after (CoreController& core, int delayMs, std::function<void (CoreController&)> step)
{
    juce::WeakReference<CoreController> weakCore (&core);
    Scheduler::get().callAfterDelay (delayMs, [weakCore, step = std::move (step)]
    {
        if (auto* target = weakCore.get())
            step (*target);
    });
}

/** The first three model-identifier bytes of a registry record; 0 for a missing one. */
std::array<juce::uint8, 3> modelBytesOf (const Zandorvik::Device& device)
{
    std::array<juce::uint8, 3> model {};
    for (int i = 0; i < juce::jmin (3, device.modelid.size()); ++i)
        model[(size_t) i] = (juce::uint8) device.modelid[i];
    return model;
}

double now()
{
    return Scheduler::get().getMillisecondCounter();
}

bool isSevenBit (const Bytes& bytes)
{
    for (auto byte : bytes)
        if (byte > 0x7F)
            return false;
    return true;
}

/** A write whose packets or header would need bytes above 7F cannot be carried. */
bool canBeCarried (const DumpFileTask& task)
{
    if (task.operation != writeOperation)
        return true;
    return task.data.size() <= DumpFileMessages::maxFileBytes && isSevenBit (task.data)
        && isSevenBit (task.fileName);
}

/** A KEM 27 batched parameter read is waiting for a reply: a transfer must not start now. */
bool kem27ParameterReadInFlight (const CoreController& core)
{
    if (core.currentDeviceName != kem27Name)
        return false;
    if (auto* general = core.generalController.get())
        if (general->kem27BatchInFlight())
            return true;
    if (auto* patch = core.patchSettingsController.get())
        if (patch->kem27BatchInFlight() || patch->awaitingPatchAndBank)
            return true;
    return false;
}

void restartLibrarianIfWaiting (CoreController& core, int delayMs)
{
    if (auto* librarian = core.librarianController.get())
        if (librarian->busy)
            librarian->startTimer (delayMs);
}

/** One of the instrument's data packets of a read. Bytes the file cannot hold are not kept,
    and anything out of order marks the file damaged: a packet before the header, a counter
    that skips or repeats (the wire wraps it at 128), more bytes than the header can declare. */
void takeReadPacket (DumpFileTask& task, const juce::uint8* bytes, int length)
{
    const int counter = DumpFileMessages::dataPacketCounter (bytes, length);
    if (counter != (task.packetCounter & 0x7F))
        task.intact = false;
    ++task.packetCounter;

    if (! task.headerReceived
        || (juce::uint32) task.data.size() >= DumpFileMessages::largestSizeFor ((juce::uint32) task.size))
    {
        task.intact = false;
        return;
    }
    if (! DumpFileMessages::appendDataPacket (bytes, length, task.data))
        task.intact = false;
}

/** The instrument's header of a read; a second one means two files ran together. */
void takeReadHeader (DumpFileTask& task, const juce::uint8* bytes, int length)
{
    if (task.headerReceived || ! DumpFileMessages::readHeaderSize (bytes, length, task.size))
        task.intact = false;
    task.headerReceived = true;
}

/** A read is whole when nothing went wrong on the way and its bytes are what the header declared. */
bool isWholeRead (const DumpFileTask& task)
{
    return task.intact && task.headerReceived
        && DumpFileMessages::sizeField ((juce::uint32) task.data.size()) == (juce::uint32) task.size;
}

bool isFrontWriteAwaitingEofAck (const CoreController& core)
{
    if (core.dumpFileQueue.isEmpty())
        return false;
    const auto& front = core.dumpFileQueue.getReference (0);
    return front.operation == writeOperation && front.eofSent;
}
} // namespace

void CoreController::submitDumpFileTask (DumpFileTask task, const juce::MidiMessage& startMessage)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! canBeCarried (task))
    {
        jassertfalse; // callers pack their data 7-in-8 and keep files within 128 packets
        failedDumpFileNames.add (DumpFileMessages::nameText (task.fileName));
        return;
    }

    task.startMessage = startMessage;
    task.hasStartMessage = true;
    const bool wasEmpty = dumpFileQueue.isEmpty();
    dumpFileQueue.add (std::move (task));
    if (wasEmpty)
        startFrontDumpFileTask();
}

void CoreController::abandonFrontDumpFileTask (const juce::String& operation)
{
    if (dumpFileQueue.isEmpty() || dumpFileQueue.getReference (0).operation != operation)
        return;
    ++dumpFileCompletionGeneration;
    processNextDumpFile();
}

void CoreController::abandonAllDumpFileTasks()
{
    for (auto& task : dumpFileQueue)
        if (task.operation == writeOperation)
            failedDumpFileNames.add (DumpFileMessages::nameText (task.fileName));
    dumpFileQueue.clear();
    heldMessages.clear();
    ++dumpFileStartGeneration;
    ++dumpFileCompletionGeneration;
}

void CoreController::startFrontDumpFileTask()
{
    while (! dumpFileQueue.isEmpty())
    {
        const auto& operation = dumpFileQueue.getReference (0).operation;
        if (operation == readOperation || operation == writeOperation)
            break;
        dumpFileQueue.removeFront();
    }

    if (dumpFileQueue.isEmpty())
    {
        auto held = std::move (heldMessages);
        heldMessages.clear();
        for (auto& message : held)
            sendMidiMessageNow (message);
        return;
    }

    dumpFileLastActivityMs = now();
    const auto generation = ++dumpFileStartGeneration;

    if (kem27ParameterReadInFlight (*this))
    {
        after (*this, kem27DeferralMs, [generation] (CoreController& core)
        {
            if (core.dumpFileStartGeneration == generation)
                core.startFrontDumpFileTask();
        });
        return;
    }

    auto& front = dumpFileQueue.getReference (0);
    front.started = true;
    const auto startMessage = front.startMessage;
    after (*this, watchdogMs, [generation] (CoreController& core) { core.checkDumpFileWatchdog (generation); });
    sendMidiMessageNow (startMessage);
}

bool CoreController::handleDumpFileHandshake (const juce::MidiMessage& message)
{
    if (dumpFileQueue.isEmpty())
        return false;
    dumpFileLastActivityMs = now();

    auto& front = dumpFileQueue.getReference (0);
    if (! front.started)
        return false;

    // Only a read ends with the instrument's EOF; a write's unsent bytes are no file.
    const bool isWrite = front.operation == writeOperation;
    switch (DumpFileMessages::classifyReply (message.getRawData(), message.getRawDataSize()))
    {
        case Reply::none:     return false;
        case Reply::eof:      return ! isWrite && onDumpFileReadEof (front);
        case Reply::ack:      return isWrite ? onDumpFileWriteAck (front) : onDumpFileReadAck (front);
        case Reply::refusal:  return isWrite ? onDumpFileWriteRefusal (front) : onDumpFileReadRefusal();
    }
    return false;
}

bool CoreController::onDumpFileReadEof (DumpFileTask& front)
{
    const auto fileName = front.fileName;
    const auto size = front.size;
    lastReceivedFileIntact = isWholeRead (front);
    auto data = std::move (front.data);
    processNextDumpFile();
    receivedDumpFileData (fileName, size, std::move (data));
    return true;
}

bool CoreController::onDumpFileReadAck (const DumpFileTask& front)
{
    // An ACK answers a read request that has nothing to send; once the file has begun to
    // arrive it is not part of this read.
    if (front.headerReceived || ! front.data.isEmpty())
        return false;
    // The EOF closes this read before the next task's request goes out.
    sendDumpFileEOF();
    restartLibrarianIfWaiting (*this, emptyReadLibrarianDelayMs);
    processNextDumpFile();
    return true;
}

bool CoreController::onDumpFileWriteAck (DumpFileTask& front)
{
    if (front.eofSent)
        completeDumpFileWrite (postEofAckGraceMs());
    else if (front.sentBytes < front.data.size())
        sendDumpFileData (front);
    else
        sendDumpFileWriteEof (front);
    return true;
}

void CoreController::sendDumpFileWriteEof (DumpFileTask& front)
{
    // An instrument that never acknowledges the EOF still completes the write.
    front.eofSent = true;
    const auto completion = ++dumpFileCompletionGeneration;
    after (*this, unacknowledgedEofMs, [completion] (CoreController& core)
    {
        if (core.dumpFileCompletionGeneration == completion && isFrontWriteAwaitingEofAck (core))
            core.completeDumpFileWrite (unacknowledgedEofMs);
    });
    sendDumpFileEOF();
}

bool CoreController::onDumpFileWriteRefusal (DumpFileTask& front)
{
    // WAIT counts as a refusal too: the instrument relies on the header being resent.
    if (front.retries >= maxWriteRetries)
    {
        failedDumpFileNames.add (DumpFileMessages::nameText (front.fileName));
        processNextDumpFile();
        return true;
    }

    const auto retries = ++front.retries;
    front.data = front.dataCopy;
    front.sentBytes = 0;
    front.packetCounter = 0;
    front.eofSent = false;
    const auto start = dumpFileStartGeneration;
    const auto completion = dumpFileCompletionGeneration;
    after (*this, refusedWriteResendMs, [retries, start, completion] (CoreController& core)
    {
        // One header per refusal of this attempt, never for a task that came after it.
        if (core.dumpFileQueue.isEmpty() || core.dumpFileStartGeneration != start
            || core.dumpFileCompletionGeneration != completion)
            return;
        const auto& task = core.dumpFileQueue.getReference (0);
        if (task.operation == writeOperation && task.retries == retries)
            core.sendDumpFileHeader ((juce::uint32) task.size, task.fileName);
    });
    return true;
}

bool CoreController::onDumpFileReadRefusal()
{
    processNextDumpFile();
    return true;
}

bool CoreController::handleDumpFileFrame (const juce::MidiMessage& message)
{
    if (dumpFileQueue.isEmpty())
        return false;
    auto& front = dumpFileQueue.getReference (0);
    if (! front.started || front.operation != readOperation)
        return false;

    const auto modelBytes = modelBytesOf (currentDevice());
    const juce::uint8 model[3] = { modelBytes[0], modelBytes[1], modelBytes[2] };
    const auto* bytes = message.getRawData();
    const int length = message.getRawDataSize();
    switch (DumpFileMessages::instrumentFrameType (bytes, length, model))
    {
        case -1:
            return false;
        case 0x02:
            takeReadPacket (front, bytes, length);
            return true;
        case 0x01:
            takeReadHeader (front, bytes, length);
            return true;
        default:
            return true;
    }
}

void CoreController::sendDumpFileHeader (juce::uint32 size, juce::Array<juce::uint8> name)
{
    sendMidiMessageNow (buildDumpFileFrame (DumpFileMessages::writeHeaderPayload (size, name, dumpFileFirmwareTail())));
}

void CoreController::sendDumpFileData (DumpFileTask& task)
{
    // The file stays whole; the offset moves on, so no packet shifts the bytes after it.
    const int count = juce::jmin (task.data.size() - task.sentBytes, DumpFileMessages::maxPacketBytes);
    const auto message = buildDumpFileFrame (
        DumpFileMessages::dataPacketPayload (task.packetCounter++, task.data.begin() + task.sentBytes, count));
    task.sentBytes += count;
    sendMidiMessageNow (message);
}

void CoreController::sendDumpFileEOF()
{
    sendMidiMessageNow (DumpFileMessages::endOfFile());
}

void CoreController::processNextDumpFile()
{
    dumpFileQueue.removeFront();
    startFrontDumpFileTask();
}

void CoreController::completeDumpFileWrite (int delayMs)
{
    ++dumpFileCompletionGeneration;
    restartLibrarianIfWaiting (*this, delayMs);
    processNextDumpFile();
}

bool CoreController::hasKem27FirmwareAtLeast04() const
{
    if (currentDeviceName != kem27Name || updateController == nullptr || ! updateController->currentVersionKnown)
        return false;
    const auto& version = updateController->currentVersion;
    return version[0] > 0 || version[1] >= 4;
}

int CoreController::postEofAckGraceMs()
{
    return hasKem27FirmwareAtLeast04() ? 1 : 20;
}

void CoreController::checkDumpFileWatchdog (juce::uint32 startGeneration)
{
    if (startGeneration != dumpFileStartGeneration || dumpFileQueue.isEmpty())
        return;

    const auto elapsed = now() - dumpFileLastActivityMs;
    if (elapsed < watchdogMs)
    {
        const auto rest = juce::jmax (1, (int) std::ceil (watchdogMs - elapsed));
        after (*this, rest, [startGeneration] (CoreController& core) { core.checkDumpFileWatchdog (startGeneration); });
        return;
    }

    const auto& front = dumpFileQueue.getReference (0);
    if (front.operation == writeOperation)
        failedDumpFileNames.add (DumpFileMessages::nameText (front.fileName));
    ++dumpFileCompletionGeneration;
    processNextDumpFile();
}

juce::Array<juce::uint8> CoreController::dumpFileFirmwareTail()
{
    if (currentDeviceName == kem27Name)
        return {};
    if (updateController == nullptr)
        return { 0, 0, 0 };
    const auto& version = updateController->currentVersion;
    return { (juce::uint8) version[0], (juce::uint8) version[1], (juce::uint8) version[2] };
}

juce::MidiMessage CoreController::buildDumpFileFrame (const juce::Array<juce::uint8>& payload)
{
    const auto model = modelBytesOf (currentDevice());
    return Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID (model[0], model[1], model[2], payload);
}
