/*
 * Sends a converted wavetable or transient, or the factory set, to the device one message per
 * timer tick, and keeps the destination names up to date from the device's replies. startSending
 * takes a copy of the converted messages and the slot name, and stepSend sends them in order,
 * inserting the name through messageWithName. startRestore loads an embedded image, which
 * stepRestore cuts into its single messages. Both runs share one timer and the progress value in
 * CoreController, so refuseWhileBusy must be asked before either starts; the flags restoring and
 * sending then tell timerCallback which step to take.
 */
#include "wavetables/WavetableController.h"

#include <cstring>

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "devices/EmbeddedResources.h"
#include "devices/ToolSysex.h"
#include "samples/SampleDisplayRules.h"

namespace
{
constexpr int firstNamedSlot = 32;
// Slots 32 to 127, so firstNamedSlot + namedSlotCount is 128, the end of the loop in the
// constructor.
constexpr int namedSlotCount = 96;
constexpr int namesStart = 11;
constexpr int nameBytes = WavetableController::nameSize;
constexpr int minimumReplyLength = namesStart + namedSlotCount * nameBytes + 2; // 1549

// Bytes 00 and 7F become dashes, and 16 dashes give "[EMPTY]"; in other names the dashes are taken
// out again. "PAD" followed by thirteen 00 bytes is read as PAD and 13 dashes and returns "PAD".
juce::String receivedName (const juce::uint8* bytes)
{
    juce::String text;
    for (int i = 0; i < nameBytes; ++i)
        text += (bytes[i] == 0x00 || bytes[i] == 0x7F) ? juce::String ("-") : juce::String::charToString ((juce::juce_wchar) bytes[i]);
    text = text.trim();
    return text == juce::String::repeatedString ("-", nameBytes) ? juce::String ("[EMPTY]") : text.removeCharacters ("-");
}
} // namespace

WavetableController::WavetableController()
{
    destinationNames.addArray ({ "WT Listen Buffer", "TR Listen Buffer" });
    // The two listen buffers take indices 0 and 1, so slot n sits at index n - 30: TR-32 at 2,
    // WT-64 at 34 and WT-127 at 97.
    for (int slot = firstNamedSlot; slot < 128; ++slot)
        destinationNames.add ((slot < 64 ? "TR-" : "WT-") + juce::String (slot));
    // Copied while the list still holds bare labels. Names are later joined to these labels and
    // not to destinationNames, so a second reply replaces a name instead of adding to it.
    slotLabels = destinationNames;
    slotLabels.set (0, {});
    slotLabels.set (1, {});
}

WavetableController::~WavetableController()
{
    // The timer's callback uses this object, so it is stopped before the members are destroyed.
    timer.stop();
}

void WavetableController::onReceivedWaveSlotsName (const juce::uint8* message, int length)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (message != nullptr && length >= minimumReplyLength)
    {
        // Name k belongs to slot 32 + k and list index k + 2. For k = 32 it starts at byte 11 + 16
        // * 32 = 523 and becomes the text of slot 64 at index 34.
        for (int k = 0; k < namedSlotCount; ++k)
        {
            const auto text = slotLabels[k + 2] + ":" + receivedName (message + namesStart + nameBytes * k);
            if (k + 2 < destinationNames.size())
                destinationNames.set (k + 2, text);
            else
                destinationNames.add (text);
        }
    }
    // Listeners are told even when the reply was null or too short and the names stayed as they
    // were.
    sendChangeMessage();
}

void WavetableController::setSlotName (juce::String name)
{
    slotName = name.substring (0, nameSize);
}

//==============================================================================
void WavetableController::setProgress (double value)
{
    if (auto* core = CoreController::getInstanceIfExists())
        core->busyProgress = value;
}

juce::String WavetableController::fileInfoText() const
{
    if (! hasFile())
        return "No file loaded";
    // The two bytes are the UTF-8 form of the middle dot; CharPointer_UTF8 is needed because a
    // plain char string is taken as ASCII.
    const juce::String dot ("  " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7")) + "  ");
    return fileName + dot + juce::String (fileBitsPerSample) + "-bit" + dot + SampleDisplayRules::sampleCountText (fileSampleCount);
}

bool WavetableController::refuseWhileBusy()
{
    if (! restoring && ! sending)
        return false;
    DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Please wait",
                             restoring ? "The factory wavetables and transients are being restored. Wait until that is done."
                                       : "A wavetable is being sent. Wait until that is done.");
    return true;
}

void WavetableController::startSending()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (refuseWhileBusy())
        return;
    // An empty list has two causes: no file was loaded, or the last conversion failed and left its
    // reason in conversionProblem.
    if (messages.isEmpty())
    {
        DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Nothing to send",
                                 // The options convert filePath, also when it was refused and the page shows the file before it.
                                 hasFile() ? "\"" + juce::File (filePath).getFileName() + "\" does not convert with the chosen options. " + conversionProblem
                                           : juce::String ("No WAV file is loaded. Drop one on the page or click the upload button first."));
        return;
    }
    timer.stop();
    setProgress (0.0);
    sendIndex = 0;
    sending = true;
    messagesBeingSent = messages;
    nameBeingSent = slotName;
    // The listen buffers at 0 and 1 carry no name. For the others the text after the first colon
    // is replaced, so "WT-64:OLD" sent as PAD becomes "WT-64:PAD", and a bare "WT-64" gains the
    // name.
    if (destinationIndex > 1 && destinationIndex < destinationNames.size())
        destinationNames.set (destinationIndex, destinationNames[destinationIndex].upToFirstOccurrenceOf (":", false, false) + ":" + slotName);
    // Built after the renaming so that the closing message shows the new name, and kept because
    // destinationIndex may change during the send.
    sendTarget = (wavetableMode ? "The wavetable was sent to " : "The transient was sent to ") + destinationNames[destinationIndex] + ".";
    timer.start (tickMs);
}

// sendChangeMessage delivers later on the message thread, so listeners see the state after this
// tick's step although it is called first.
void WavetableController::timerCallback()
{
    JUCE_ASSERT_MESSAGE_THREAD
    sendChangeMessage();
    if (restoring)
        stepRestore();
    if (sending)
        stepSend();
}

void WavetableController::stepRestore()
{
    const auto* bytes = static_cast<const juce::uint8*> (restoreData.getData());
    const int size = (int) restoreData.getSize();
    if (restorePosition < size)
    {
        int end = restorePosition;
        while (end < size && bytes[end] != 0xF7)
            ++end;
        // The search stops on the F7 or at the end of the data. Adding 1 takes the F7 into the
        // message, and the limit keeps a remainder without F7 inside the block. With 10 bytes and
        // the F7 at index 9, bytes 0 to 9 are sent and the position becomes 10.
        end = juce::jmin (size, end + 1);
        if (auto* core = CoreController::getInstanceIfExists())
            core->sendMidiMessageNow (juce::MidiMessage (bytes + restorePosition, end - restorePosition));
        restorePosition = end;
        setProgress ((double) restorePosition / size);
    }
    // Tested on the same tick that sends the last message, so a restore needs no extra tick to
    // finish.
    if (restorePosition >= size)
    {
        timer.stop();
        restoreData.reset();
        restorePosition = 0;
        setProgress (0.0);
        restoring = false;
        DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Success", "The factory wavetables and transients were sent.");
    }
}

void WavetableController::stepSend()
{
    if (sendIndex >= messagesBeingSent.size())
    {
        // The run's state is cleared before the box is shown, so a new send or restore is accepted
        // while it is open.
        timer.stop();
        sending = false;
        setProgress (0.0);
        sendIndex = 0;
        messagesBeingSent.clear();
        DialogSink::showMessage (MessageBoxIconType::InfoIcon, "Success", sendTarget);
        return;
    }
    const auto message = messageWithName (messagesBeingSent.getReference (sendIndex), nameBeingSent);
    if (auto* core = CoreController::getInstanceIfExists())
        core->sendMidiMessageNow (juce::MidiMessage (message.getData(), (int) message.getSize()));
    // Counts the messages before this one: with 64 messages it runs from 0 to 63/64, and the
    // following tick resets it and reports success.
    setProgress ((double) sendIndex / messagesBeingSent.size());
    ++sendIndex;
}

juce::MemoryBlock WavetableController::messageWithName (const juce::MemoryBlock& message, const juce::String& name)
{
    // The 256 sample bytes pack into 293, 37 groups with one high-bit byte each, which fill 13 to
    // 305. The old checksum at 306 and the F7 at 307 are not copied but written anew.
    constexpr int dataStart = 13, dataEnd = 306; // packed data: 13 to 305 of the converted message
    juce::MemoryBlock sent (sentMessageSize);
    auto* out = static_cast<juce::uint8*> (sent.getData());
    const auto* in = static_cast<const juce::uint8*> (message.getData());
    if (message.getSize() < (size_t) messageSize)
        return {};
    std::memcpy (out, in, dataStart);
    // Only printable 7-bit characters go into the name; the rest of its 16 bytes are blanks.
    const auto printable = Zandorvik::Tool::printableSysexText (name, nameSize);
    for (int k = 0; k < nameSize; ++k)
        out[dataStart + k] = k < printable.length() ? (juce::uint8) printable[k] : 0x20;
    std::memcpy (out + dataStart + nameSize, in + dataStart, dataEnd - dataStart);
    // The sum covers name and data, bytes 13 to 321, and its low 7 bits go to 322. A name of 16
    // blanks adds 16 * 32 = 512, a multiple of 128, and so leaves the checksum as it was.
    int sum = 0;
    for (int i = dataStart; i < dataEnd + nameSize; ++i)
        sum += out[i];
    out[dataEnd + nameSize] = (juce::uint8) (sum & 0x7F);
    out[sentMessageSize - 1] = 0xF7;
    return sent;
}

//==============================================================================
void WavetableController::showAlertWindow (juce::String title, juce::String message, int id)
{
    MessageBoxRequest request;
    request.icon = MessageBoxIconType::WarningIcon;
    request.title = title;
    request.text = message;
    request.buttons = { "OK", "Cancel" };
    // The answer may come after the controller is gone; the weak reference then yields null and
    // nothing starts.
    juce::WeakReference<WavetableController> weak (this);
    request.onResult = [weak, id] (int button)
    {
        if (auto* controller = weak.get(); controller != nullptr && button == 0 && id == restoreQuestionId)
            controller->startRestore();
    };
    DialogSink::get().show (std::move (request));
}

void WavetableController::startRestore()
{
    // Asked again here because a send may have started while the question was open.
    if (refuseWhileBusy())
        return;
    timer.stop();
    int size = 0;
    const auto* image = EmbeddedResources::getNamedResource ("ornaFactory_syx", size);
    if (image == nullptr || size <= 0)
        return;
    restoreData = juce::MemoryBlock (image, (size_t) size);
    setProgress (0.0);
    restorePosition = 0;
    restoring = true;
    timer.start (tickMs);
}

//==============================================================================
void WavetableController::openWavFile()
{
    FileChooserSink::Request request;
    request.title = "Choose a file to open...";
    if (auto* core = CoreController::getInstanceIfExists())
        request.startFolder = juce::File::isAbsolutePath (core->lastPath) ? juce::File (core->lastPath) : juce::File();
    request.pattern = "*.wav,*.WAV";
    juce::WeakReference<WavetableController> weak (this);
    // An empty result clears the remembered folder and loads nothing, since it fails the
    // existsAsFile test.
    FileChooserSink::get().choose (fileChooser, request, [weak] (const juce::File& chosen)
                                   {
                                       auto* controller = weak.get();
                                       if (controller == nullptr)
                                           return;
                                       if (auto* core = CoreController::getInstanceIfExists())
                                           core->setLastPath (chosen == juce::File() ? juce::String() : chosen.getParentDirectory().getFullPathName());
                                       if (chosen.existsAsFile())
                                           controller->setCurrtntFile (chosen.getFullPathName());
                                   });
}
