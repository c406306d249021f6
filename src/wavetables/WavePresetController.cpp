#include "wavetables/WavePresetController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"

namespace
{
constexpr int modeIdle = 0;
constexpr int modeReceiving = 2;
constexpr int requestSize = 13;
constexpr int bankCount = 2;

CoreController* core()
{
    return CoreController::getInstanceIfExists();
}

bool inBank (int value)
{
    return value >= 0 && value < WavePresetController::recordsPerBank;
}
} // namespace

const WavePresetController::Operation WavePresetController::operations[6] = {
    { 0x05, 0x06, 136, 1 }, { 0x0D, 0x0E, 593, 1 }, { 0x05, 0x06, 136, 100 },
    { 0x0D, 0x0E, 593, 100 }, { 0x05, 0x06, 136, 200 }, { 0x0D, 0x0E, 593, 200 },
};

WavePresetController::WavePresetController() = default;

WavePresetController::~WavePresetController()
{
    timer.stop();
}

const WavePresetController::Operation* WavePresetController::operationOf (int value) const
{
    return juce::isPositiveAndBelow (value, 6) ? &operations[value] : nullptr;
}

void WavePresetController::setProgress (double value)
{
    if (auto* c = core())
        c->busyProgress = value;
}

void WavePresetController::showAlertWindow (juce::String title, juce::String message)
{
    DialogSink::showMessage (MessageBoxIconType::WarningIcon, title, message);
}

void WavePresetController::endTransfer()
{
    timer.stop();
    transferMode = modeIdle;
    setProgress (0.0);
    sendChangeMessage();
}

//==============================================================================
void WavePresetController::receivePresetData()
{
    JUCE_ASSERT_MESSAGE_THREAD
    transferMode = modeReceiving;
    switch (receiveOperation)
    {
        case 1: dumpSingleSequence(); break;
        case 2: dumpBankPreset(); break;
        case 3: dumpBankSequence(); break;
        case 4: dumpAllBank(); break;
        case 5: dumpAllSequence(); break;
        default: dumpSinglePreset(); break;
    }
}

void WavePresetController::dumpSinglePreset() { request (false, receiveBank, receivePreset); }
void WavePresetController::dumpSingleSequence() { request (true, receiveBank, receivePreset); }
void WavePresetController::dumpBankPreset() { requestInBank (false); }
void WavePresetController::dumpBankSequence() { requestInBank (true); }
void WavePresetController::dumpAllBank() { requestInAllBanks (false); }
void WavePresetController::dumpAllSequence() { requestInAllBanks (true); }

void WavePresetController::requestInBank (bool sequence)
{
    if (! inBank (position))
        position = 0;
    request (sequence, receiveBank, position);
}

void WavePresetController::requestInAllBanks (bool sequence)
{
    if (! inBank (position))
        position = 0;
    if (bankCounter != 0 && bankCounter != 1)
        bankCounter = 0;
    request (sequence, bankCounter, position);
}

void WavePresetController::request (bool sequence, int bank, int number)
{
    requestedBank = bank & 0x7F;
    requestedNumber = number & 0x7F;
    const juce::uint8 message[requestSize] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74,
                                               (juce::uint8) (sequence ? 0x0D : 0x05),
                                               (juce::uint8) requestedBank, (juce::uint8) requestedNumber, 0xF7 };
    if (auto* c = core())
        c->sendMidiMessageNow (juce::MidiMessage (message, requestSize));
    timer.start (replyTimeoutMs);
}

void WavePresetController::onReceivedWavePreset (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Only the record asked for, while a receive waits for it.
    const auto* op = operationOf (receiveOperation);
    if (transferMode != modeReceiving || op == nullptr || message == nullptr || ! timer.isRunning())
        return;
    if (length != op->recordSize)
    {
        endTransfer();
        showAlertWindow ("Receive failed", "The device answered with a record of " + juce::String (length) + " bytes instead of "
                                               + juce::String (op->recordSize) + "; nothing was saved.");
        return;
    }
    if (message[9] != op->record || message[10] != requestedBank || message[11] != requestedNumber)
        return;
    takeRecord (message, length);
}

void WavePresetController::takeRecord (const juce::uint8* message, int length)
{
    const auto* op = operationOf (receiveOperation);
    const bool allBanks = op->records > recordsPerBank;
    if (op->records == 1 || (position == 0 && (! allBanks || bankCounter == 0)))
        receivedData.reset();
    receivedData.append (message, (size_t) length);

    bool complete = op->records == 1;
    if (! complete)
    {
        ++position;
        if (position >= recordsPerBank && (! allBanks || bankCounter == bankCount - 1))
            complete = true;
        else if (position >= recordsPerBank)
        {
            position = 0;
            bankCounter = 1;
        }
    }
    if (complete)
    {
        // The wait for the device is over; the save dialog waits for the user.
        timer.stop();
        if (allBanks)
            position = bankCounter = 0;
        setProgress (1.0);
        sendChangeMessage();
        juce::WeakReference<WavePresetController> weak (this);
        juce::MessageManager::callAsync ([weak]
                                         {
                                             if (auto* controller = weak.get())
                                                 controller->openSyxFile (true);
                                         });
        return;
    }
    setProgress (allBanks ? (bankCounter * recordsPerBank + position) / 200.0 : position / 100.0);
    sendChangeMessage();
    if (allBanks)
        requestInAllBanks (op->request == 0x0D);
    else
        requestInBank (op->request == 0x0D);
}

void WavePresetController::saveDump (const juce::File& file)
{
    if (file != juce::File())
    {
        if (auto* c = core())
            c->setLastPath (file.getParentDirectory().getFullPathName());
        juce::TemporaryFile partial (file);
        bool written = false;
        {
            juce::FileOutputStream out (partial.getFile(), 16384);
            written = out.openedOk() && out.write (receivedData.getData(), receivedData.getSize());
            out.flush();
            written = written && out.getStatus().wasOk();
        }
        if (! written || ! partial.overwriteTargetFileWithTemporary())
            showAlertWindow ("Save failed", "The dump could not be written to " + file.getFullPathName() + ".");
    }
    endTransfer();
}

void WavePresetController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    timer.stop();
    if (transferMode == modeIdle)
        return;
    // Given up: a late answer no longer moves this transfer.
    position = bankCounter = 0;
    endTransfer();
    showAlertWindow ("Timeout", "The device did not answer in time.");
}

//==============================================================================
void WavePresetController::openSyxFile (bool save)
{
    FileChooserSink::Request request;
    request.title = "Choose a file to open...";
    if (auto* c = core(); c != nullptr && juce::File::isAbsolutePath (c->lastPath))
        request.startFolder = juce::File (c->lastPath);
    request.pattern = "*.syx";
    request.saving = save;
    juce::WeakReference<WavePresetController> weak (this);
    FileChooserSink::get().choose (fileChooser, request, [weak, save] (const juce::File& chosen)
                                   {
                                       if (auto* controller = weak.get())
                                       {
                                           if (save)
                                               controller->saveDump (chosen);
                                           else
                                               controller->takeSendFile (chosen);
                                       }
                                   });
}
