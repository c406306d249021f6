#include "wavetables/WavePresetController.h"

#include "core/CoreController.h"
#include "devices/ToolSysex.h"

namespace
{
constexpr int modeIdle = 0;
constexpr int modeSending = 1;
constexpr int nameStart = 13;
constexpr int nameLength = 16;
constexpr int statusIndex = 12;
const juce::uint8 recordHeader[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x39, 0x00, 0x74 };

CoreController* core()
{
    return CoreController::getInstanceIfExists();
}

juce::uint8* bytesOf (juce::MemoryBlock& block)
{
    return static_cast<juce::uint8*> (block.getData());
}

/** Every record of the file is one clean message of the maker for this model and this kind. */
bool holdsOnlyRecords (const juce::MemoryBlock& file, const WavePresetController::Operation& op)
{
    if (file.getSize() != (size_t) (op.recordSize * op.records))
        return false;
    const auto* bytes = static_cast<const juce::uint8*> (file.getData());
    for (int r = 0; r < op.records; ++r)
    {
        const auto* record = bytes + r * op.recordSize;
        if (std::memcmp (record, recordHeader, sizeof (recordHeader)) != 0 || record[9] != op.record
            || record[op.recordSize - 1] != 0xF7)
            return false;
        for (int i = 1; i < op.recordSize - 1; ++i)
            if (record[i] >= 0x80)
                return false;
    }
    return true;
}
} // namespace

void WavePresetController::sendPresetData()
{
    JUCE_ASSERT_MESSAGE_THREAD
    transferMode = modeSending;
    juce::WeakReference<WavePresetController> weak (this);
    juce::MessageManager::callAsync ([weak]
                                     {
                                         if (auto* controller = weak.get())
                                             controller->openSyxFile (false);
                                     });
}

void WavePresetController::takeSendFile (const juce::File& file)
{
    if (file != juce::File())
        if (auto* c = core())
            c->setLastPath (file.getParentDirectory().getFullPathName());
    const auto* op = operationOf (sendOperation);
    fileData.reset(); // loading appends
    transferMode = modeIdle; // until the file is taken: no half-started send is left behind
    if (file == juce::File() || op == nullptr)
        return;
    if (! file.existsAsFile() || ! file.loadFileAsData (fileData))
    {
        showAlertWindow ("Wrong file", "The file " + file.getFullPathName() + " could not be read.");
        return;
    }
    position = bankCounter = 0;
    transferMode = modeSending;
    if (! holdsOnlyRecords (fileData, *op))
    {
        transferMode = modeIdle;
        showAlertWindow ("Wrong file", "The file contents does not match the selected operation.");
        return;
    }
    applyPresetNameToBuffer (op->recordSize, op->records);
    switch (sendOperation)
    {
        case 0: sendSinglePreset(); break;
        case 1: sendSingleSequence(); break;
        case 2: sendCompleteBankPreset(); break;
        case 3: sendCompleteBankSequence(); break;
        case 4: sendAllBank(); break;
        default: sendAllSequence(); break;
    }
}

void WavePresetController::applyPresetNameToBuffer (int recordSize, int recordCount)
{
    const auto name = Zandorvik::Tool::printableSysexText (presetName, nameLength);
    if (name.isEmpty())
        return;
    auto* bytes = bytesOf (fileData);
    for (int r = 0; r < recordCount && r * recordSize + recordSize - 2 < (int) fileData.getSize(); ++r)
    {
        auto* record = bytes + r * recordSize;
        for (int k = 0; k < nameLength; ++k)
            record[nameStart + k] = k < name.length() ? (juce::uint8) name[k] : 0x20;
        int sum = 0;
        for (int i = nameStart; i <= recordSize - 3; ++i)
            sum += record[i];
        record[recordSize - 2] = (juce::uint8) (sum & 0x7F);
    }
}

//==============================================================================
void WavePresetController::sendRecord (int offset, int size, int bank, int number)
{
    juce::MemoryBlock record ((size_t) size, true);
    const int available = juce::jlimit (0, size, (int) fileData.getSize() - offset);
    if (available > 0)
        record.copyFrom (bytesOf (fileData) + offset, 0, (size_t) available);
    auto* bytes = bytesOf (record);
    bytes[10] = (juce::uint8) (bank & 0x7F);
    if (number >= 0)
        bytes[11] = (juce::uint8) (number & 0x7F);
    if (auto* c = core())
        c->sendMidiMessageNow (juce::MidiMessage (bytes, size));
    timer.start (replyTimeoutMs);
}

void WavePresetController::sendSinglePreset()
{
    sendRecord (0, operations[0].recordSize, sendBank, sendPreset);
}

void WavePresetController::sendSingleSequence()
{
    sendRecord (0, operations[1].recordSize, sendBank, sendPreset);
}

void WavePresetController::sendCompleteBankPreset() { sendInBank (operations[2].recordSize); }
void WavePresetController::sendCompleteBankSequence() { sendInBank (operations[3].recordSize); }
void WavePresetController::sendAllBank() { sendInAllBanks (operations[4].recordSize); }
void WavePresetController::sendAllSequence() { sendInAllBanks (operations[5].recordSize); }

void WavePresetController::sendInBank (int recordSize)
{
    if (position == recordsPerBank)
    {
        sendComplete();
        return;
    }
    if (position > recordsPerBank || position < 0)
        position = 0;
    sendRecord (position * recordSize, recordSize, sendBank, -1);
    ++position;
}

void WavePresetController::sendInAllBanks (int recordSize)
{
    if (position == recordsPerBank && bankCounter == 1)
    {
        sendComplete();
        return;
    }
    if (position > recordsPerBank || position < 0)
        position = 0;
    sendRecord ((bankCounter * recordsPerBank + position) * recordSize, recordSize, bankCounter, -1);
    ++position;
    if (position == recordsPerBank && bankCounter == 0)
    {
        position = 0;
        bankCounter = 1;
    }
}

void WavePresetController::sendComplete()
{
    position = bankCounter = 0;
    endTransfer();
    showAlertWindow ("Success", "Sent successfully!");
}

void WavePresetController::onReceivedWavePresetACK (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Only the answer to a record in flight counts; one after its time-out does not restart the send.
    const bool awaited = timer.isRunning();
    timer.stop();
    if (message == nullptr || length < 13 || transferMode != modeSending || ! awaited)
        return;
    if (message[statusIndex] != 0x01)
    {
        endTransfer();
        showAlertWindow ("Send failed", "The device did not take the record.");
        return;
    }
    switch (sendOperation)
    {
        case 2: setProgress (position / 100.0); sendCompleteBankPreset(); break;
        case 3: setProgress (position / 100.0); sendCompleteBankSequence(); break;
        case 4: setProgress ((bankCounter * recordsPerBank + position) / 200.0); sendAllBank(); break;
        case 5: setProgress ((bankCounter * recordsPerBank + position) / 200.0); sendAllSequence(); break;
        default:
            // A single record is sent once the device has taken it.
            endTransfer();
            showAlertWindow ("Success", "Sent successfully!.");
            return;
    }
    sendChangeMessage();
}
