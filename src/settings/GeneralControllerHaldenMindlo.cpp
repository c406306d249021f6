#include "settings/GeneralController.h"

#include <algorithm>

#include "core/CoreController.h"
#include "devices/Tool.h"
#include "devices/ToolSysex.h"
#include "settings/MindloUploadQueue.h"
#include "settings/PresetFileExchange.h"
#include "settings/PresetSyxFile.h"

namespace
{
/** The program list's last position, which asks for all programs. */
constexpr int allHaldenPrograms = 32;
constexpr juce::uint8 haldenHeader[] = { 0xF0, 0x00, 0x3B, 0x6E, 0x00, 0x01, 0x4C };
constexpr juce::uint8 haldenPresetCommands[] = { 0x10, 0x11, 0x12, 0x15, 0x16, 0x17 };

/** Another maker's 32-voice bulk: identifier 43, format 09, byte count 20 00 (4096 bytes of
    voices), a checksum and F7. */
constexpr juce::uint8 mindloBankHeader[] = { 0xF0, 0x43, 0x00, 0x09, 0x20, 0x00 };
constexpr int mindloBankBytes = (int) sizeof (mindloBankHeader) + 4096 + 2;

CoreController& core()
{
    return *CoreController::getInstance();
}

template <size_t size>
bool startsWith (const PresetSyxFile::Bytes& bytes, const juce::uint8 (&prefix)[size])
{
    return bytes.size() >= (int) size && std::equal (prefix, prefix + size, bytes.begin());
}

bool isHaldenPreset (const PresetSyxFile::Bytes& message)
{
    const int command = message.size() > 8 ? message[7] : -1;
    return startsWith (message, haldenHeader)
        && std::find (std::begin (haldenPresetCommands), std::end (haldenPresetCommands), command) != std::end (haldenPresetCommands);
}

void showWrongFile()
{
    PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Warning", "Wrong file!");
}
} // namespace

void GeneralController::onReceivePresetDataHALDEN (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message == nullptr || length <= 0)
        return;
    saveBuffer = Bytes (message, length);
    sendChangeMessage();

    juce::MessageManager::callAsync ([this, weak = std::weak_ptr<int> (lifetime)]
    {
        if (weak.expired())
            return;
        presetDialog().save (saveBuffer, [] (PresetFileExchange::Saved saved)
        {
            if (saved == PresetFileExchange::Saved::written)
                PresetFileExchange::tell (MessageBoxIconType::InfoIcon, "Success", "Save successfully!");
            else if (saved == PresetFileExchange::Saved::failed)
                PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Warning", "The file could not be written.");
        });
    });
}

void GeneralController::requestPresetFromHalden (int index)
{
    if (index < 0 || index > allHaldenPrograms)
        return;
    const Bytes payload { 0x00, (juce::uint8) (index & 0x7F) };
    sendToCurrentDevice (Zandorvik::Tool::buildSysexMessage_NoPKTAndDeviceID (0x00, 0x01, 0x4C, payload));
}

void GeneralController::uploadPresetToHalden()
{
    JUCE_ASSERT_MESSAGE_THREAD
    presetDialog().open ([this] (const Bytes& file) { sendHaldenFile (file); });
}

void GeneralController::sendHaldenFile (const Bytes& file)
{
    const auto messages = PresetSyxFile::split (file);
    if (! messages || ! std::all_of (messages->begin(), messages->end(), isHaldenPreset))
    {
        showWrongFile();
        return;
    }
    for (auto& message : *messages)
    {
        if (! core().sendMidiMessageNow (juce::MidiMessage (message.begin(), message.size())))
        {
            PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Failure", "The preset could not be sent to the device.");
            return;
        }
    }
    PresetFileExchange::tell (MessageBoxIconType::InfoIcon, "Success", "Upload successfully!");
}

//==============================================================================
MindloUploadQueue& GeneralController::mindloQueue()
{
    if (mindloUploadQueue == nullptr)
        mindloUploadQueue = std::make_shared<MindloUploadQueue> (MindloUploadQueue::Callbacks {
            [] (const Bytes& piece) { return core().sendSysexPieceNow (piece.begin(), piece.size()); },
            [this]
            {
                core().busyProgress = 1.1;
                sendChangeMessage();
            },
            [this] (bool allSent)
            {
                core().busyProgress = 0.0;
                sendChangeMessage();
                if (allSent)
                    PresetFileExchange::tell (MessageBoxIconType::InfoIcon, "Success", "Upload successfully!");
                else
                    PresetFileExchange::tell (MessageBoxIconType::WarningIcon, "Failure", "The bank could not be sent to the device.");
            } });
    return *mindloUploadQueue;
}

void GeneralController::uploadPresetToMindlo()
{
    JUCE_ASSERT_MESSAGE_THREAD
    presetDialog().open ([this] (const Bytes& file) { uploadMindloBank (file); });
}

void GeneralController::uploadMindloBank (const Bytes& file)
{
    // One whole bank, and nothing else, goes to the instrument.
    const auto messages = PresetSyxFile::split (file);
    if (! messages || messages->size() != 1 || file.size() != mindloBankBytes || ! startsWith (file, mindloBankHeader))
    {
        showWrongFile();
        return;
    }
    dumpBuffer = file;
    mindloQueue().append (file);
}
