/*
 * Moves preset and pattern dumps between the connected instrument and .syx files. Receiving starts
 * with a request packet; the replies gather in dumpRun, and once the instrument falls quiet
 * saveDumpRun keeps the run in dumpBuffer and asks where to save it. Sending first sets dumpKind,
 * then opens a file dialog, checks the chosen file against the current model and that kind, and
 * only then passes its messages to the port. The dialogs answer through callbacks, so dumpKind and
 * dumpBuffer are members that outlive the call that opened the dialog.
 */
#include "settings/GeneralController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "devices/Tool.h"
#include "devices/ToolSysex.h"
#include "settings/PresetFileExchange.h"
#include "settings/PresetSyxFile.h"
#include "settings/SyxFileMessages.h"

namespace
{
using Bytes = GeneralController::Bytes;

// Dereferences the instance without a test, so the core controller must exist before anything here
// runs.
CoreController& core()
{
    return *CoreController::getInstance();
}

/** The request bytes of a model; the entry without a name serves every other model. */
struct ModelRequest
{
    const char* devicename;
    int command, payload;
};

const ModelRequest activePresetRequests_1[] = { { "QV-3 MICRO", 0x77, 0x01 }, { nullptr, 0x00, 0x00 } };
// Searched from the top, so the nameless entry has to stay last. "SL-3 MINI" asks with packet 00
// and payload 10, while a model not listed asks with packet 00 and payload 20.
const ModelRequest allPresetRequests_1[] = {
    { "QV-3 MICRO", 0x77, 0x00 }, { "NV-6000 MICRO", 0x00, 0x20 }, { "NV-6000M MICRO", 0x00, 0x20 },
    { "SL-3 MINI", 0x00, 0x10 },  { nullptr, 0x00, 0x20 },
};

template <size_t size>
const ModelRequest& requestFor (const ModelRequest (&table)[size], const juce::String& devicename)
{
    // The null test comes before the name comparison, so a null pointer is never compared with the
    // device name. The nameless entry matches at once and ends the search.
    for (auto& entry : table)
        if (entry.devicename == nullptr || devicename == entry.devicename)
            return entry;
    return table[size - 1];
}

/** The command bytes (byte 7) each dump kind accepts, and the 78 selector of the MICRO family (-1 none). */
struct DumpKindCheck
{
    std::vector<int> plainCommands, microCommands;
    int microSelector;
};

// The row number is the dumpKind value, 0 to 3, so the order must follow that numbering. A message
// with 12 in byte 7 fits kind 1 in the plain family but not by its command in the MICRO family,
// which takes 10 and 11 there. The pattern rows have no MICRO commands and selector -1, so that
// family refuses every pattern file.
const DumpKindCheck dumpKindChecks[] = {
    { { 0x15, 0x16, 0x17 }, { 0x15, 0x16 }, 0x01 },
    { { 0x10, 0x11, 0x12, 0x15 }, { 0x10, 0x11 }, 0x00 },
    { { 0x25 }, {}, -1 },
    { { 0x20, 0x10 }, {}, -1 },
};

bool contains (const std::vector<int>& set, int value)
{
    return std::find (set.begin(), set.end(), value) != set.end();
}

/** Whether one message of a file fits the dump kind; never for an unknown kind. */
bool fitsDumpKind (const Bytes& message, int kind, bool microFamily)
{
    // Rejects dumpKind -1 before it can index the table, and guarantees that bytes 7 and 8 exist
    // for the tests below.
    if (! juce::isPositiveAndBelow (kind, (int) std::size (dumpKindChecks)) || message.size() < 9)
        return false;
    const auto& check = dumpKindChecks[kind];
    if (! microFamily)
        return contains (check.plainCommands, message[7]);
    if (check.microSelector < 0)
        return false;
    // Byte 9 lies beyond the nine bytes guaranteed above, so this form has its own length test.
    // With 78 in byte 8, a 01 in byte 9 marks an active preset and a 00 all presets.
    return contains (check.microCommands, message[7])
        || (message.size() >= 11 && message[8] == 0x78 && message[9] == check.microSelector);
}

std::array<juce::uint8, 3> modelOf (const Zandorvik::Device& device)
{
    return { (juce::uint8) Zandorvik::Tool::modelByte (device, 0), (juce::uint8) Zandorvik::Tool::modelByte (device, 1),
             (juce::uint8) Zandorvik::Tool::modelByte (device, 2) };
}

void showBox (MessageBoxIconType icon, const juce::String& title, const juce::String& text)
{
    MessageBoxRequest request;
    request.icon = icon;
    request.title = title;
    request.text = text;
    request.buttons = { "OK", "Cancel" };
    DialogSink::get().show (std::move (request));
}

const juce::String wrongFile ("Wrong file!");
const juce::String notSent ("The file could not be sent: the device is not connected.");
const juce::String notWritten ("The file could not be written.");
} // namespace

//==============================================================================
void GeneralController::showAlertWindow (juce::String title, juce::String text)
{
    showBox (MessageBoxIconType::WarningIcon, title, text);
}

void GeneralController::showSuccessWindow (juce::String title, juce::String text)
{
    showBox (MessageBoxIconType::InfoIcon, title, text);
}

void GeneralController::showAlertWindow (juce::String title, juce::String text, int)
{
    showBox (MessageBoxIconType::InfoIcon, title, text);
}

void GeneralController::chooseSyxFile (const juce::String& title, bool saving, std::function<void (const juce::File&)> onChosen)
{
    // The callbacks given here capture the controller, so the lifetime token, which dies with it,
    // goes along with them.
    PresetFileExchange::chooseSyxFile (fileChooser, lifetime, title, saving, std::move (onChosen));
}

bool GeneralController::writeWholeFile (const juce::File& file, const Bytes& bytes)
{
    // An empty buffer is refused before the file is touched, so it cannot replace an existing file
    // with nothing.
    return ! bytes.isEmpty() && PresetSyxFile::write (file, bytes);
}

bool GeneralController::sendMessagesNow (const std::vector<Bytes>& messages)
{
    // Stops at the first refusal; messages sent before it have already gone out and are not taken
    // back.
    for (auto& message : messages)
        if (! core().sendMidiMessageNow (juce::MidiMessage (message.begin(), message.size())))
            return false;
    // An empty list counts as a failure, so success is never reported when nothing was sent.
    return ! messages.empty();
}

//==============================================================================
void GeneralController::requestDump (int command, int payload)
{
    if (core().rejectInDemo ("Dump transfer"))
        return;
    // The -1 leaves out the sub-packet, so the payload follows the packet byte directly: all
    // patterns is packet 01 with the single data byte 10.
    sendToCurrentDevice (frameForDevice (core().currentDevice(), { (juce::uint8) payload }, command, -1));
}

void GeneralController::receiveActivePreset() { requestDump (0x00, 0x00); }
void GeneralController::receiveAllPreset() { requestDump (0x00, 0x10); }
void GeneralController::receiveActivePattern() { requestDump (0x01, 0x00); }
void GeneralController::receiveAllPattern() { requestDump (0x01, 0x10); }

void GeneralController::receiveActivePreset_1()
{
    const auto& request = requestFor (activePresetRequests_1, core().currentDevice().devicename);
    requestDump (request.command, request.payload);
}

void GeneralController::receiveAllPreset_1()
{
    const auto& request = requestFor (allPresetRequests_1, core().currentDevice().devicename);
    requestDump (request.command, request.payload);
}

void GeneralController::onReceiveDumpDataFromDevice (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // A dump may come as several messages: the run is collected whole and saved once it has ended.
    dumpRun.add (message, length);
}

void GeneralController::saveDumpRun (const Bytes& run, bool overflowed)
{
    // Returns before dumpBuffer is assigned, so a run that grew too large leaves the previous dump
    // in place.
    if (overflowed)
    {
        showAlertWindow ("Warning", "The dump was too large to be saved.");
        return;
    }
    // Stored in the member because the file is written later, when the dialog is answered, and run
    // is only a reference for this call.
    dumpBuffer = run;
    chooseSyxFile ("Choose a file to open...", true, [this] (const juce::File& file)
    {
        if (file == juce::File())
            return;
        dumpFile = file;
        if (writeWholeFile (file, dumpBuffer))
            showSuccessWindow ("Succeed", "Dump succeed!");
        else
            showAlertWindow ("Warning", notWritten);
    });
}

//==============================================================================
void GeneralController::sendActivePreset() { dumpKind = 0; sendDumpDataToDevice ("Active Preset"); }
void GeneralController::sendAllPreset() { dumpKind = 1; sendDumpDataToDevice ("All Preset"); }
void GeneralController::sendActivePattern() { dumpKind = 2; sendDumpDataToDevice ("Active Pattern"); }
void GeneralController::sendAllPattern() { dumpKind = 3; sendDumpDataToDevice ("All Pattern"); }
void GeneralController::sendActivePreset_1() { dumpKind = 0; sendDumpDataToDevice_1 ("Active Preset"); }
void GeneralController::sendAllPreset_1() { dumpKind = 1; sendDumpDataToDevice_1 ("All Preset"); }

void GeneralController::sendDumpDataToDevice (juce::String title)
{
    sendDumpFile (title, false);
}

void GeneralController::sendDumpDataToDevice_1 (juce::String title)
{
    sendDumpFile (title, true);
}

void GeneralController::sendDumpFile (const juce::String& title, bool microFamily)
{
    if (core().rejectInDemo ("Dump transfer"))
        return;
    chooseSyxFile (title, false, [this, microFamily] (const juce::File& file)
    {
        if (file == juce::File())
            return;
        const auto contents = SyxFileMessages::read (file);
        if (contents.problem() == SyxFileMessages::Problem::unreadable)
        {
            showAlertWindow ("Warning", PresetFileExchange::unreadableText (file));
            return;
        }
        // Replaced even when the check below refuses the file, so dumpBuffer then holds the
        // refused bytes.
        dumpBuffer = contents.bytes();

        // Every message must be the maker's, for this model, and of the chosen kind.
        const int kind = dumpKind;
        // The model is taken when the file is chosen, not when the dialog was opened. The whole
        // file is checked before the first message goes out, so one unfitting message means that
        // nothing is sent.
        const auto problem = contents.check ({ modelOf (core().currentDevice()),
                                               [kind, microFamily] (const Bytes& m) { return fitsDumpKind (m, kind, microFamily); } });
        if (problem != SyxFileMessages::Problem::none)
            showAlertWindow ("Warning", wrongFile);
        else if (sendMessagesNow (contents.messages()))
            showSuccessWindow ("Succeed", "Sent succeed!");
        else
            showAlertWindow ("Warning", notSent);
    });
}
