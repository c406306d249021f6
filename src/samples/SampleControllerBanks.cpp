#include "samples/SampleController.h"

#include "core/CoreController.h"
#include "samples/SampleMessages.h"

namespace
{
constexpr int importTimeoutMs = 3000;

FileChooserSink::Request syxRequest (const juce::String& title, bool saving)
{
    FileChooserSink::Request request;
    request.title = title;
    if (const auto& last = CoreController::getInstance()->lastPath; juce::File::isAbsolutePath (last))
        request.startFolder = juce::File (last);
    request.pattern = "*.syx";
    request.saving = saving;
    return request;
}
} // namespace

void SampleController::exportOneBankData()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (refuseWhile (backupRunning || restoreRunning || bankImportRunning))
        return;
    bankExportRunning = true;
    bankExportData.clearQuick();
    requestBankData (currentBank);
}

void SampleController::openSyxFile()
{
    JUCE_ASSERT_MESSAGE_THREAD
    juce::WeakReference<SampleController> weak (this);
    FileChooserSink::get().choose (fileChooser, syxRequest ("Choose a file to save...", true), [weak] (const juce::File& chosen)
    {
        if (auto* controller = weak.get())
            controller->saveBankFile (chosen);
    });
}

void SampleController::saveBankFile (const juce::File& file)
{
    CoreController::getInstance()->setLastPath (file.getParentDirectory().getFullPathName());
    const bool captured = bankExportRunning && ! bankExportData.isEmpty();
    // Cancelled or not: the export is over, so later bank replies reach the table again.
    bankExportRunning = false;
    setProgress (0.0);
    sendChangeMessage();
    if (file == juce::File() || ! captured)
        return;
    if (! writeFile (file, bankExportData))
    {
        showAlertWindow ("Failure", "The file could not be written: " + file.getFullPathName(), 0);
        return;
    }
    showAlertWindow ("Success", "Save successfully!", 0);
}

bool SampleController::writeFile (const juce::File& file, const Bytes& data)
{
    // Written beside the target and moved over it, so a failed write leaves no half file.
    const juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile(), 16384);
        if (! out.openedOk() || ! out.write (data.begin(), (size_t) data.size()))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

//==============================================================================
void SampleController::importOneBankData()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (CoreController::getInstance()->rejectInDemo ("Sample bank import"))
        return;
    juce::WeakReference<SampleController> weak (this);
    FileChooserSink::get().choose (fileChooser, syxRequest ("Choose a file to open...", false), [weak] (const juce::File& chosen)
    {
        if (auto* controller = weak.get())
            controller->takeBankFile (chosen);
    });
}

void SampleController::takeBankFile (const juce::File& file)
{
    CoreController::getInstance()->setLastPath (file.getParentDirectory().getFullPathName());
    if (file == juce::File() || ! file.existsAsFile())
        return;
    juce::MemoryBlock contents;
    if (! file.loadFileAsData (contents))
    {
        showAlertWindow ("Warning", "The file could not be read.", 0);
        return;
    }

    Bytes bank (static_cast<const juce::uint8*> (contents.getData()), (int) contents.getSize());
    if (! SampleMessages::isBankFile (bank, currentModel()))
    {
        showAlertWindow ("Warning", "File format error.", 0);
        return;
    }
    bank.set (9, (juce::uint8) (0x40 + (currentBank & 0x0F)));
    bankImportRunning = true;
    awaitingStatus = true;
    CoreController::getInstance()->sendMidiMessageNow (juce::MidiMessage (bank.begin(), bank.size()));
    timer.start (importTimeoutMs);
}

void SampleController::bankImportAnswered (int status)
{
    timer.stop();
    bankImportRunning = false;
    awaitingStatus = false;
    if (status == 0)
        showAlertWindow ("Success", "Import successfully!", 0);
    else
        showAlertWindow ("Failure", "Import failed: the device rejected the bank (status " + juce::String (status) + ").", 0);
    requestBankData (currentBank);
}

void SampleController::bankImportTimedOut()
{
    bankImportRunning = false;
    awaitingStatus = false;
    showAlertWindow ("Failure", "Import failed: the device did not respond. The bank may not have been written.", 0);
    requestBankData (currentBank);
}
