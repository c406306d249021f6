#include "samples/SampleController.h"

#include "core/CoreController.h"
#include "samples/SampleMessages.h"

namespace
{
constexpr int silenceMs = 2000;
/** How long the second part of a backup may take to begin. */
constexpr int part2WaitMs = 10000;
/** How long one restore message may wait for its status. */
constexpr int restoreReplyMs = 10000;
constexpr double busyValue = 2.0;

FileChooserSink::Request arsRequest (const juce::String& title, bool saving)
{
    FileChooserSink::Request request;
    request.title = title;
    if (const auto& last = CoreController::getInstance()->lastPath; juce::File::isAbsolutePath (last))
        request.startFolder = juce::File (last);
    request.pattern = "*.ars";
    request.saving = saving;
    return request;
}
} // namespace

void SampleController::startBackup()
{
    JUCE_ASSERT_MESSAGE_THREAD
    auto* core = CoreController::getInstance();
    if (core->rejectInDemo ("Sample backup") || refuseWhile (backupRunning || restoreRunning || uploadStarted || bankImportRunning))
        return;
    core->gatherIncoming = true;
    setProgress (busyValue);
    sendChangeMessage();
    backupRunning = true;
    backupPart2Requested = false;
    backupData.clearQuick();
    sendToDevice ({ 0x31 }, 0x77);
}

void SampleController::receivedAllUserSampleData (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Only a backup asked for these.
    if (backupRunning)
        collectBackupMessage (message, length);
}

void SampleController::collectBackupMessage (const juce::uint8* message, int length)
{
    timer.stop();
    setProgress (busyValue);
    sendChangeMessage();
    if (message != nullptr && length > 0)
        backupData.addArray (message, length);
    timer.start (silenceMs);
}

void SampleController::backupSilence()
{
    if (! backupPart2Requested)
    {
        backupPart2Requested = true;
        sendToDevice ({ 0x32 }, 0x77);
        // The second part ends like the first, on silence; a device that never sends it ends the
        // backup with what it has.
        timer.start (part2WaitMs);
        return;
    }

    backupRunning = false;
    backupPart2Requested = false;
    CoreController::getInstance()->gatherIncoming = false;
    setProgress (0.0);
    sendChangeMessage();
    if (backupData.isEmpty())
    {
        showAlertWindow ("Failure", "Backup failed: the device sent no samples.", 0);
        return;
    }
    openARSFile();
}

void SampleController::openARSFile()
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::WeakReference<SampleController> weak (this);
    FileChooserSink::get().choose (fileChooser, arsRequest ("Choose a file to save...", true), [weak] (const juce::File& chosen)
    {
        if (auto* controller = weak.get())
            controller->saveBackupFile (chosen);
    });
}

void SampleController::saveBackupFile (const juce::File& file)
{
    CoreController::getInstance()->setLastPath (file.getParentDirectory().getFullPathName());
    if (file == juce::File() || backupData.isEmpty())
        return;
    if (! writeFile (file, backupData))
    {
        showAlertWindow ("Failure", "The file could not be written: " + file.getFullPathName(), 0);
        return;
    }
    showAlertWindow ("Voxmaranth", "Complete backup!", 0);
}

//==============================================================================
void SampleController::restoreFromFile (const juce::File& file)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (file == juce::File() || ! file.existsAsFile()
        || refuseWhile (backupRunning || restoreRunning || uploadStarted || bankImportRunning))
        return;

    juce::MemoryBlock contents;
    restoreData.clearQuick();
    if (! file.loadFileAsData (contents))
    {
        showAlertWindow ("Failure", "File error!", 0);
        return;
    }
    const Bytes bytes (static_cast<const juce::uint8*> (contents.getData()), (int) contents.getSize());
    // Every message must be a clean frame of this model before any of them is sent.
    if (! SampleMessages::splitBackup (bytes, currentModel()))
    {
        showAlertWindow ("Warning", "File format error.", 0);
        return;
    }
    restoreData = bytes;
    setProgress (0.1);
    restorePosition = 0;
    sendRestoreData();
    sendChangeMessage();
}

void SampleController::sendRestoreData()
{
    JUCE_ASSERT_MESSAGE_THREAD
    restoreRunning = true;
    if (restorePosition >= restoreData.size())
    {
        endRestore();
        return;
    }
    int end = restorePosition;
    while (end < restoreData.size() && restoreData[end] != 0xF7)
        ++end;
    end = juce::jmin (end + 1, restoreData.size());
    const juce::MidiMessage message (restoreData.begin() + restorePosition, end - restorePosition);
    restorePosition = end;
    setProgress ((double) restorePosition / (double) restoreData.size());
    sendChangeMessage();
    awaitingStatus = true;
    CoreController::getInstance()->sendMidiMessageNow (message);
    timer.start (restoreReplyMs);
}

void SampleController::restoreAnswered (int status)
{
    timer.stop();
    if (status == 0)
        sendRestoreData();
    else
        failRestore ("File error!");
}

void SampleController::endRestore()
{
    timer.stop();
    restorePosition = 0;
    restoreRunning = false;
    backupRunning = false;
    restoreData.clearQuick();
    awaitingStatus = false;
    showAlertWindow ("Tips", "Restore Complete!", 0);
    setProgress (0.0);
    sendChangeMessage();
    if (currentState == 2)
        requestSampleInfos();
}

void SampleController::failRestore (const juce::String& text)
{
    timer.stop();
    restoreRunning = false;
    restoreData.clearQuick();
    restorePosition = 0;
    awaitingStatus = false;
    setProgress (0.0);
    sendChangeMessage();
    showAlertWindow ("Failure", text, 0);
}
