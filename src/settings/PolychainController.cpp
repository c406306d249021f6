/*
 * Keeps the choices of a poly chain page in step with the instrument and switches the chain
 * through timed SysEx steps. Selections change local state only; enableChain reads them once and
 * sends them. A reported mode goes to updateOperationMode, which for 0x20 and 0x00 asks for the
 * settings, and updatePolyChain then overwrites the selections with the reported ones. Both
 * switching sequences run through after and end in finishSequence, whose mode query brings the
 * report that clears commandPending.
 */
#include "settings/PolychainController.h"

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "core/Scheduler.h"
#include "devices/ToolSysex.h"

PolychainController::PolychainController (Zandorvik::Function&)
    : voiceModeList ({ "Poly", "Mono", "Unison-2" }),
      priorityList ({ "Low", "High", "Last" }),
      voiceModeNames ({ { 1, "Poly" }, { 2, "Unison" }, { 3, "Mono" }, { 4, "Unison-2" } })
{
    // Set before the lists are built, because rebuildDeviceList picks the count range from this
    // name.
    voiceModeName = voiceModeList[0];
    if (CoreController::getInstance()->currentDeviceName == "5-QT")
        voiceModeList = { "Poly", "Mono", "Unison" };
    rebuildDeviceList();
    rebuildMonoList();
}

PolychainController::~PolychainController() = default;

// The two leading spaces belong to each entry: updatePolyChain searches with the same format, and
// selectedTotal trims them off. (2, 16, 2) gives eight entries, 2 to 16. The step must be above 0,
// or the loop does not advance.
juce::StringArray PolychainController::countList (int first, int last, int step)
{
    juce::StringArray list;
    for (int n = first; n <= last; n += step)
        list.add (juce::String::formatted ("  %d", n));
    return list;
}

void PolychainController::rebuildDeviceList()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (voiceModeName == "Unison-2")
        deviceCountList = countList (2, 16, 2);
    else if (voiceModeName == "Unison")
        deviceCountList = countList (1, 16, 1);
    else
        deviceCountList = countList (2, 16, 1);

    // The position is kept, not the count. Position 10 means 12 devices in Poly, but the Unison-2
    // list has only eight entries, so the selection falls back to position 0, a count of 2.
    if (totalDeviceIndex >= deviceCountList.size())
        totalDeviceIndex = 0;
    if (voiceModeName == "Mono")
        rebuildMonoList();
}

// In Mono the count list starts at 2, so position p stands for p + 2 devices: position 3 means 5
// devices and a mono list of 1 to 5.
void PolychainController::rebuildMonoList()
{
    JUCE_ASSERT_MESSAGE_THREAD
    monoIndexList = countList (1, totalDeviceIndex + 2, 1);
    if (monoIndex >= monoIndexList.size())
        monoIndex = 0;
    sendChangeMessage();
}

// The device is looked up at each send, so a delayed step is built for the device that is current
// when it runs.
void PolychainController::send (int packet)
{
    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_PKTWithNoValue (device.protocol, modelByte (device, 0),
                                                                modelByte (device, 1), modelByte (device, 2), packet));
}

// Values are clamped to 0 to 127 because SysEx data bytes carry seven bits; a higher bit would be
// read as a status byte.
void PolychainController::send (int packet, std::initializer_list<int> payload)
{
    auto* core = CoreController::getInstance();
    const auto device = core->getDeviceByName (core->currentDeviceName);
    juce::Array<juce::uint8> data;
    for (const int value : payload)
        data.add ((juce::uint8) juce::jlimit (0, 127, value));
    using namespace Zandorvik::Tool;
    core->sendMidiMessageNow (buildSysexMessage_PKT (device.protocol, modelByte (device, 0), modelByte (device, 1),
                                                     modelByte (device, 2), data, packet));
}

void PolychainController::queryDeviceMode()
{
    JUCE_ASSERT_MESSAGE_THREAD
    send (0x02);
    awaitingMode = true;
}

void PolychainController::queryPolyChain()
{
    JUCE_ASSERT_MESSAGE_THREAD
    send (0x7E);
    awaitingSettings = true;
}

// An unlisted mode ends the wait but leaves the chain state, commandPending included, as it was.
void PolychainController::updateOperationMode (int mode)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingMode = false;
    if (mode != 0x21 && mode != 0x20 && mode != 0x00)
        return;

    chainEnabled = mode != 0x00;
    commandPending = false;
    // After 0x00 the settings count as unknown until updatePolyChain has run, which keeps
    // enableChain refused meanwhile.
    settingsReady = mode != 0x00;
    // 0x21 broadcasts at once; for the other modes the broadcast comes from updatePolyChain when
    // the settings arrive.
    if (mode == 0x21)
        sendChangeMessage();
    else
        queryPolyChain();
}

// Takes over the reported settings. The mode name is resolved first, since it decides which count
// list the total is looked up in; a name outside voiceModeList selects position 0.
void PolychainController::updatePolyChain (int total, int voiceMode, int reportedMonoIndex, int reportedPriority)
{
    JUCE_ASSERT_MESSAGE_THREAD
    awaitingSettings = false;
    voiceModeIndex = 0;
    const auto code = voiceModeNames.find (voiceMode);
    voiceModeName = code != voiceModeNames.end() ? code->second : juce::String();
    voiceModeIndex = juce::jmax (0, voiceModeList.indexOf (voiceModeName));

    // Unison-2 counts pairs of units.
    const bool pairs = voiceMode == 4;
    deviceCountList = pairs ? countList (2, 16, 2) : (voiceModeName == "Unison" ? countList (1, 16, 1) : countList (2, 16, 1));
    // For Unison-2 the report counts pairs while the list shows units: a total of 3 looks up 6 and
    // selects position 2. selectedTotal does the reverse when sending.
    if (const int match = deviceCountList.indexOf (juce::String::formatted ("  %d", pairs ? 2 * total : total)); match >= 0)
        totalDeviceIndex = match;
    // A total the list does not hold keeps the selection, but never one beyond the list.
    if (totalDeviceIndex >= deviceCountList.size())
        totalDeviceIndex = 0;

    if (voiceModeName == "Mono")
    {
        // Built from the reported total, not from totalDeviceIndex, which keeps its old value when
        // the total is not in the list.
        monoIndexList = countList (1, total, 1);
        if (const int match = monoIndexList.indexOf (juce::String::formatted ("  %d", reportedMonoIndex)); match >= 0)
            monoIndex = match;
        if (monoIndex >= monoIndexList.size())
            monoIndex = 0;
    }

    priority = reportedPriority;
    settingsReady = true;
    sendChangeMessage();
}

//==============================================================================
void PolychainController::selectTotalDevice (int position)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (position == totalDeviceIndex)
        return;
    // Outside Mono no other list depends on the count, so nothing is rebuilt or broadcast.
    totalDeviceIndex = position;
    if (voiceModeName == "Mono")
        rebuildMonoList();
}

void PolychainController::selectVoiceMode (int position)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (position == voiceModeIndex)
        return;
    voiceModeIndex = position;
    voiceModeName = voiceModeList[position];
    // Must follow the new name, which selects the count range and, for Mono, also refills the mono
    // list.
    rebuildDeviceList();
    sendChangeMessage();
}

// Turns the list text back into the number to send: the entry 6 gives 6 in Poly and 3 in Unison-2.
int PolychainController::selectedTotal() const
{
    if (! juce::isPositiveAndBelow (totalDeviceIndex, deviceCountList.size()))
        return 0;
    const int count = deviceCountList[totalDeviceIndex].trim().getIntValue();
    return voiceModeName == "Unison-2" ? count / 2 : count;
}

int PolychainController::selectedModeCode() const
{
    const auto name = voiceModeList[voiceModeIndex];
    for (const auto& [code, modeName] : voiceModeNames)
        if (modeName == name)
            return code;
    return 1;
}

// Steps capture the controller's raw pointer, so the expiry test has to come before the step is
// called. The weak pointer does not itself keep the controller alive.
void PolychainController::after (int milliseconds, std::function<void()> step)
{
    std::weak_ptr<int> alive = lifetime;
    Scheduler::get().callAfterDelay (milliseconds, [alive, step = std::move (step)]
                                     {
                                         if (! alive.expired())
                                             step();
                                     });
}

bool PolychainController::enableChain()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (CoreController::getInstance()->rejectInDemo ("Poly chain"))
        return false;
    if (const auto reason = whyEnableIsRefused(); reason.isNotEmpty())
    {
        DialogSink::showMessage (MessageBoxIconType::WarningIcon, "Poly Chain Not Enabled", reason);
        return false;
    }
    // Count, mode, mono index and priority are read now and captured by value, so a selection made
    // while the sequence runs does not alter it.
    const int total = selectedTotal();

    chainEnabled = true;
    commandPending = true;
    sequenceRunning = true;
    const int mode = selectedModeCode();
    const bool mono = mode == 3;
    const int monoByte = mono ? monoIndex : 0;
    const int priorityByte = mono ? priority : 0;

    send (0x03, { 0x21 });
    send (0x79, { 0x00 });
    // Each step arms the next one, which fixes the order: 0x21 and packet 79 at 0 ms, 0x20 at 500,
    // the count at 600, the voice mode at 700 and finishSequence at 1200, plus any scheduling
    // delay.
    after (setUpPauseMs, [this, total, mode, monoByte, priorityByte]
           {
               send (0x03, { 0x20 });
               after (stepPauseMs, [this, total, mode, monoByte, priorityByte]
                      {
                          send (0x7A, { total });
                          after (stepPauseMs, [this, mode, monoByte, priorityByte]
                                 {
                                     send (0x7C, { mode, monoByte, priorityByte });
                                     after (settlePauseMs, [this] { finishSequence(); });
                                 });
                      });
           });
    sendChangeMessage();
    return true;
}

// The pending test comes first because enableChain sets chainEnabled before the instrument
// confirms; otherwise an unconfirmed change would be announced as already on. sequenceRunning is
// tested too, since a mode report arriving between steps clears commandPending.
juce::String PolychainController::whyEnableIsRefused() const
{
    if (commandPending || sequenceRunning)
        return "The device has not confirmed the last poly chain change yet. Try again in a moment.";
    if (chainEnabled)
        return "The poly chain is already on.";
    if (! settingsReady)
        return "The device has not reported its poly chain settings yet. Check the connection, then open the page again.";
    // A chain of no devices is never sent.
    if (selectedTotal() <= 0)
        return "Choose the number of chained devices first.";
    return {};
}

void PolychainController::disableChain()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (CoreController::getInstance()->rejectInDemo ("Poly chain"))
        return;
    // Sending now would mix with the steps still to come. Repeated calls only set the same flag,
    // so one switch-off follows.
    if (sequenceRunning)
    {
        disableQueued = true;
        return;
    }
    chainEnabled = false;
    commandPending = true;
    sequenceRunning = true;
    send (0x03, { 0x00 });
    after (settlePauseMs, [this] { finishSequence(); });
    sendChangeMessage();
}

void PolychainController::finishSequence()
{
    // Cleared before the queued disableChain, which would otherwise queue itself again instead of
    // sending.
    sequenceRunning = false;
    queryDeviceMode();
    if (std::exchange (disableQueued, false))
        disableChain();
}
