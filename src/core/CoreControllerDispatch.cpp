/*
 * Sorts each incoming system exclusive message to the controller that must handle it, and looks up
 * the record of the current device. handleSysexMessage builds a short-lived Dispatch, which copies
 * the device's protocol and model bytes and then runs the message through a fixed series of
 * stages. The file-transfer handshake and universal replies come first, then the length and
 * protocol-0 rules, the model check, transfer frames, single-model messages and finally a switch
 * on the command byte. A stage that takes a message usually ends the run, so the order decides who
 * wins. Flags on the controllers, such as updating or awaitingSettings, tell which of them expects
 * a reply.
 */
#include "core/CoreController.h"

#include <cstring>

#include "core/ToolMidiLog.h"
#include "devices/ToolSysex.h"
#include "librarian/LibrarianController.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "settings/CalibrationController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "settings/PolychainController.h"
#include "update/UpdateController.h"
#include "wavetables/WavePresetController.h"
#include "wavetables/WavetableController.h"

namespace
{
using Handler = CoreController::SysexHandler;

// The value 0x7E has two meanings by position: at byte 1 it marks a universal non-real-time
// message, at byte 3 it is the negative acknowledgement.
constexpr int universalNonRealTime = 0x7E;
constexpr int universalAck = 0x7F;
constexpr int universalNak = 0x7E;

// Command bytes that modelReply accepts for the dumpModels group and also for model 0x4C; a
// command missing here is dropped for both.
constexpr juce::uint8 dumpPackets[] = { 0x10, 0x11, 0x12, 0x15, 0x16, 0x17, 0x20, 0x25 };
// Compared with the third model byte alone, so the caller must have checked the first two with
// isMakerModel. Model 0x30 is absent because modelSpecific sends it to a different method.
constexpr juce::uint8 miniPresetModels[] = { 0x1C, 0x26, 0x36, 0x3C, 0x51, 0x52 };
constexpr juce::uint8 dumpModels[] = { 0x33, 0x38, 0x62, 0x66 };
constexpr juce::uint8 reportedModes[] = { 0x00, 0x10, 0x20, 0x21 };

template <size_t size>
bool isOneOf (int value, const juce::uint8 (&set)[size])
{
    return std::find (std::begin (set), std::end (set), value) != std::end (set);
}


/** The version text of a protocol-0 reply: one character per byte pair from byte 8, low nibbles. */
juce::String protocolZeroVersionText (const juce::uint8* b, int length)
{
    // Stays empty below 13 bytes. Each pair gives one character, so 03 31 yields 3 * 16 + 1 = 49,
    // the digit 1. With 13 bytes the loop runs once, for i = 8, and the last four bytes are never
    // taken as the start of a pair.
    juce::String text;
    if (length < 13)
        return text;
    for (int i = 8; i < length - 4; i += 2)
        text += juce::String::charToString ((juce::juce_wchar) ((b[i] % 16) * 16 + b[i + 1] % 16));
    return text;
}

/** The version field of the text: the third of four fields or the fourth of five, else empty. */
juce::String versionField (const juce::String& text)
{
    // The count of fields decides the position: "a,b,1.2.3,d" has four and gives "1.2.3", as does
    // "a,b,c,1.2.3,d" with five. Any other count gives an empty string, which protocolZeroVersion
    // then rejects for having too few parts.
    juce::StringArray fields;
    fields.addTokens (text, ",", {});
    if (fields.size() == 4)
        return fields[2];
    if (fields.size() == 5)
        return fields[3];
    return {};
}

/** One message on its way through the stages of the dispatch. */
class Dispatch
{
public:
    Dispatch (CoreController& c, const juce::MidiMessage& message)
        : core (c), b (message.getRawData()), length (message.getRawDataSize())
    {
        // With no matching device the defaults stay: protocol 0 and a model of three zeros. The
        // message then follows the protocol-0 rules.
        if (const auto* device = core.findCurrentDevice())
        {
            protocol = device->protocol;
            for (int i = 0; i < 3; ++i)
                model[i] = Zandorvik::Tool::modelByte (*device, i);
        }
        // From protocol 3 on, one more byte stands between the model bytes and the command.
        // Protocol 2 therefore has its command at byte 7 and protocol 3 at byte 8; the payload
        // helpers count from here.
        packetAt = protocol < 3 ? 7 : 8;
    }

    void run (const juce::MidiMessage& message)
    {
        // The handshake runs first so that a running transfer gets its own replies. Only when it
        // does not act may a universal reply go to a waiting swap or batch, so one acknowledgement
        // is not used twice.
        const bool handshakeActed = ! core.dumpFileQueue.isEmpty() && core.handleDumpFileHandshake (message);
        if (handshakeActed)
            tell (Handler::dumpFileHandshake);
        else
            universalAckAndNak();

        // lengthAndProtocolZero must come first: it guarantees the ten bytes that the later stages
        // index without a check. A six-byte universal reply therefore ends here, whether or not
        // somebody took it.
        if (! lengthAndProtocolZero() || ! fromConnectedModel())
            return;
        if (dumpFileFrame (message) || modelSpecific())
            return;
        packetSwitch();
    }

private:
    void tell (Handler handler) const
    {
        // The observer is optional. It is told just before a handler runs, except for the file
        // handshake, whose return value must first show that it acted.
        if (core.onSysexHandlerCalled)
            core.onSysexHandlerCalled (handler);
    }

    bool has (int index) const { return index < length; }
    int at (int index) const { return b[index]; }
    // No bounds check. Offsets 0 and 1 are covered by the ten-byte minimum in both layouts; a
    // higher offset needs hasPayloadByte or an explicit length test first.
    int payloadByte (int offset) const { return b[packetAt + offset]; }
    bool hasPayloadByte (int offset) const { return has (packetAt + offset); }
    bool isModel (int m0, int m1, int m2) const { return model[0] == m0 && model[1] == m1 && model[2] == m2; }
    bool isMakerModel() const { return model[0] == 0x00 && model[1] == 0x01; }
    const juce::String& deviceName() const { return core.currentDeviceName; }

    //==============================================================================
    static void fire (std::function<void()>& callback)
    {
        if (callback)
            callback();
    }

    void universalAckAndNak()
    {
        // The shortest such reply is six bytes, F0 to F7, and the test also makes the read of byte
        // 3 below valid.
        if (length < 6 || at (1) != universalNonRealTime)
            return;
        const bool ack = at (3) == universalAck, nak = at (3) == universalNak;
        if (! ack && ! nak)
            return;

        // A pending swap takes the reply before any batch does, and returns. If both swaps are
        // waiting, one reply settles KEM 27 and the next settles QVLO.
        if (auto* general = core.generalController.get())
        {
            if (general->awaitingKem27SwapReply)
            {
                // Cleared before the callback runs, so a callback that starts another swap and
                // sets the flag again does not have it wiped afterwards.
                general->awaitingKem27SwapReply = false;
                tell (ack ? Handler::swapAckKem27 : Handler::swapNakKem27);
                fire (ack ? general->kem27SwapAck : general->kem27SwapNack);
                return;
            }
            if (general->awaitingQvloSwapReply)
            {
                general->awaitingQvloSwapReply = false;
                tell (ack ? Handler::swapAckQVLO : Handler::swapNakQVLO);
                fire (ack ? general->qvloSwapAck : general->qvloSwapNack);
                return;
            }
        }
        // Batches react only to a refusal here; a positive acknowledgement that no swap was
        // waiting for is ignored.
        if (! nak)
            return;

        // At most one batch hears of the refusal, and the global one has priority over the patch
        // one.
        if (auto* general = core.generalController.get(); general != nullptr && general->kem27BatchInFlight())
        {
            tell (Handler::kem27GlobalNack);
            general->onReceiveKem27GlobalNack();
        }
        else if (auto* patch = core.patchSettingsController.get(); patch != nullptr && patch->kem27BatchInFlight())
        {
            tell (Handler::kem27PatchNack);
            patch->onReceiveKem27PatchNack();
        }
    }

    //==============================================================================
    /** False when the dispatch ends here. */
    bool lengthAndProtocolZero()
    {
        // Ten bytes make indexes 0 to 9 readable. Protocol 0 lets nine through this first test,
        // because its own replies are recognised from bytes 4 to 7.
        if (protocol != 0)
            return length >= 10;
        if (length < 9)
            return false;

        // These replies carry 00 7F where the model bytes stand, so they are handled here, ahead
        // of the comparison in fromConnectedModel.
        const bool lumoPrefix = Zandorvik::Tool::startsWithMakerHeader (b, length) && at (4) == 0x00 && at (5) == 0x7F;
        if (lumoPrefix && at (6) == 0x71)
        {
            if (at (7) == 0x01)
                calibrationReport();
            else
                protocolZeroVersion();
            // The message is finished even if the report or version was too short or had no
            // controller to go to.
            return false;
        }
        if (lumoPrefix && at (6) == 0x7E)
        {
            auto* update = core.updateController.get();
            // Twelve bytes keep bytes 9 and 10 inside the message. The length is tested before the
            // reads, and any other message with this prefix is dropped by the return below.
            if (length >= 12 && at (7) == 0x5A && update != nullptr)
            {
                tell (Handler::lumoRUpdateReply);
                update->lumoR_ReceivedUpdateReply (at (9), at (10), 0);
            }
            return false;
        }
        // Nine was enough for the tests above but not for the later stages, so from here protocol
        // 0 needs ten bytes as well.
        return length != 9;
    }

    void calibrationReport()
    {
        auto* calibration = core.calibrationController.get();
        // Fifteen bytes make byte 13, the last one read, lie before the closing byte.
        if (length < 15 || calibration == nullptr)
            return;
        tell (Handler::calibrationReport);
        // The first value is sent high byte first in base 256: bytes 01 02 give 1 * 256 + 2 = 258.
        calibration->lumoR_OnCalibrationReport (at (8) * 256 + at (9), at (13));
    }

    void protocolZeroVersion()
    {
        const auto parts = juce::StringArray::fromTokens (versionField (protocolZeroVersionText (b, length)).trim(), ".", {});
        auto* update = core.updateController.get();
        // Fewer than three parts means that no usable version was found, including the empty text
        // of a short message. Nothing is stored then and no follow-up runs.
        if (parts.size() < 3 || update == nullptr)
            return;

        tell (Handler::firmwareVersion);
        // The text has three numbers and the setter takes four, so the first is fixed at 0:
        // "1.2.3" is stored as 0, 1, 2, 3.
        update->setFirmwareVersionCode (0, parts[0].getIntValue(), parts[1].getIntValue(), parts[2].getIntValue());
        afterFirmwareVersion (*update);
    }

    void afterFirmwareVersion (UpdateController& update)
    {
        // Shared by both version replies and called once the new version has been stored. A
        // running update goes on before the database check is made.
        if (update.updating)
        {
            tell (Handler::updateStep);
            update.startUpdate();
        }
        tell (Handler::databaseCheck);
        core.checkDatabaseVersionIfFirmwareUpToDate();
    }

    bool fromConnectedModel() const
    {
        // Compares against the model copied when the dispatch was built. A message from another
        // model stops here, so the stages after it may choose by the connected model alone.
        return Zandorvik::Tool::startsWithMakerHeader (b, length)
               && at (4) == model[0] && at (5) == model[1] && at (6) == model[2];
    }

    //==============================================================================
    bool dumpFileFrame (const juce::MidiMessage& message)
    {
        const bool frame = at (7) == 0x7F && at (8) == 0x74 && at (9) == 0x07;
        // The queue must be tested for emptiness before its first entry is read. The handshake
        // earlier in the same run may have removed a task, so the state is looked up afresh here.
        if (! frame || core.dumpFileQueue.isEmpty() || ! core.dumpFileQueue.getReference (0).started)
            return false;
        tell (Handler::dumpFileFrame);
        core.handleDumpFileFrame (message);
        // The frame counts as taken whatever handleDumpFileFrame returns. While a write is at the
        // front, for example, that method refuses the frame and it goes no further.
        return true;
    }

    /** The messages of single models taken before the packet switch; true when taken. */
    bool modelSpecific()
    {
        // Below protocol 3 the command is at byte 7, so the fixed indexes 8 and 9 used from here
        // on would not mean command and selector.
        if (protocol < 3)
            return false;
        if (isModel (0x00, 0x01, 0x39))
            return wavetableSynthesizer();

        // Command 0x78 also has a case in packetSwitch. Taking selector 0x01 here keeps these
        // models' mini presets away from dataBlock, where a waiting sequencer could claim them.
        const bool miniPresetRequest = at (8) == 0x78 && at (9) == 0x01 && core.generalController != nullptr;
        if (! miniPresetRequest || ! isMakerModel())
            return false;
        if (isOneOf (model[2], miniPresetModels))
        {
            tell (Handler::miniPreset);
            core.generalController->onReceiveMiniPresetData (b, length);
            return true;
        }
        if (model[2] == 0x30)
        {
            tell (Handler::pelkMiniPreset);
            core.generalController->onReceivePelkavorMiniPresetData (b, length);
            return true;
        }
        return false;
    }

    bool wavetableSynthesizer()
    {
        if (at (8) == 0x76)
        {
            if (auto* general = core.generalController.get())
            {
                tell (Handler::waveGlobalSettings);
                // Skips the nine bytes up to and including the command and leaves out the closing
                // byte: a 20-byte message passes ten bytes, indexes 9 to 18.
                general->onReceivedWaveGlobalSettings (b + 9, length - 10);
            }
            // Taken even without a controller, otherwise the message would fall through to
            // entireSettings, which handles the same command.
            return true;
        }
        if (at (8) != 0x74)
            return false;

        const int selector = at (9);
        if (selector == 0x60)
        {
            if (auto* wavetable = core.wavetableController.get())
            {
                tell (Handler::waveSlotNames);
                wavetable->onReceivedWaveSlotsName (b, length);
            }
            return true;
        }
        // Two selectors mean a preset and two mean the answer to one. Any other selector returns
        // false and goes on to the packet switch.
        const bool preset = selector == 0x06 || selector == 0x0E, answer = selector == 0x12 || selector == 0x0A;
        if (! preset && ! answer)
            return false;
        if (auto* wavePreset = core.wavePresetController.get())
        {
            tell (preset ? Handler::wavePreset : Handler::wavePresetAck);
            if (preset)
                wavePreset->onReceivedWavePreset (b, length);
            else
                wavePreset->onReceivedWavePresetACK (b, length);
        }
        return true;
    }

    //==============================================================================
    void packetSwitch()
    {
        switch (payloadByte (0))
        {
            // Ignored on purpose. In the default case, model 0x3E could take them as a parameter
            // reply, because modelReply tests only the second payload byte for that model.
            case 0x00:
            case 0x34: break;
            case 0x01: acknowledgement(); break;
            case 0x03: operationMode(); break;
            case 0x05:
            case 0x07: updateStep(); break;
            case 0x09: firmwareVersion(); break;
            case 0x6F: presetNameYF35(); break;
            case 0x76: entireSettings(); break;
            case 0x78: dataBlock(); break;
            case 0x7E: polyChainSettings(); break;
            default: modelReply(); break;
        }
    }

    void acknowledgement()
    {
        // Every rule that applies is run; those that read the status need it inside the message.
        const bool hasStatus = hasPayloadByte (2);
        // The 0 only fills in for a missing status. Without that byte the first three rules are
        // skipped and only the general one can still run.
        const int status = hasStatus ? payloadByte (2) : 0;

        if (auto* update = core.updateController.get(); hasStatus && update != nullptr && update->updating)
        {
            tell (Handler::updateAck);
            update->receivedACK (payloadByte (1), status);
        }
        if (auto* sequencer = core.sequencerController.get();
            hasStatus && sequencer != nullptr && (sequencer->isMerging || sequencer->isStorePending))
        {
            tell (Handler::sequencerAck);
            sequencer->receivedACK (status, 0);
        }
        if (auto* sample = core.sampleController.get(); hasStatus && sample != nullptr && sample->awaitingStatus)
        {
            tell (Handler::sampleAck);
            sample->receivedACK (status, 0);
        }
        // Unlike the rules above, this one does not require a status byte. While an import runs,
        // both methods are called, the import's own first.
        if (auto* general = core.generalController.get(); general != nullptr && (general->presetImportRunning || general->awaitingDrumAck))
        {
            tell (Handler::generalAck);
            if (general->presetImportRunning)
                general->onReceivePresetImportAck (status);
            general->onReceiveACK (0, 0);
        }
    }

    void operationMode()
    {
        const int mode = payloadByte (1);
        // A byte outside reportedModes is recorded as bootloaderMode: 0x20 is kept, 0x30 is not.
        // The mode is stored before the update controller is told, since currentModeChanged is
        // given no mode of its own.
        core.currentMode = isOneOf (mode, reportedModes) ? mode : CoreController::bootloaderMode;

        if (auto* update = core.updateController.get())
        {
            tell (Handler::modeChanged);
            update->currentModeChanged();
        }
        // Both get the reported byte itself, not the recorded mode.
        if (auto* polychain = core.polychainController.get(); polychain != nullptr && polychain->awaitingMode)
        {
            tell (Handler::polychainMode);
            polychain->updateOperationMode (mode);
        }
        if (auto* calibration = core.calibrationController.get(); calibration != nullptr && calibration->awaitingModeReport)
        {
            tell (Handler::calibrationMode);
            calibration->updateOperationMode (mode);
        }
        tell (Handler::coreChange);
        // Sent last, after the controllers have been given the new mode.
        core.sendChangeMessage();
    }

    void updateStep()
    {
        // Both commands that lead here only push a running update forward; with no update in
        // progress they do nothing.
        if (auto* update = core.updateController.get(); update != nullptr && update->updating)
        {
            tell (Handler::updateStep);
            update->startUpdate();
        }
    }

    void firmwareVersion()
    {
        auto* update = core.updateController.get();
        // All four version numbers must be present. With the command at byte 8 the last one is at
        // byte 12, so at least 13 bytes are needed.
        if (! hasPayloadByte (4) || update == nullptr)
            return;
        tell (Handler::firmwareVersion);
        update->setFirmwareVersionCode (payloadByte (1), payloadByte (2), payloadByte (3), payloadByte (4));
        afterFirmwareVersion (*update);
    }

    void presetNameYF35()
    {
        if (auto* librarian = core.librarianController.get(); librarian != nullptr && deviceName() == "YF-35")
        {
            tell (Handler::presetNameYF35);
            librarian->onReceivedPresetNameYF35 (b, length);
        }
    }

    void entireSettings()
    {
        auto* general = core.generalController.get();
        if (general == nullptr)
            return;
        // VESKAR gets the whole message with its header, while the other devices get only the
        // bytes between the command and the closing byte. A receiver must not be moved from one
        // form to the other without changing its offsets.
        if (deviceName() == "VESKAR")
        {
            tell (Handler::veskarEntireData);
            general->onReceiveVeskarEntireData (b, length);
            return;
        }
        tell (Handler::entireParameterSettings);
        // With the command at byte 8 and a length of 20, this passes ten bytes starting at index
        // 9.
        general->setEntireParameterSettings (b + packetAt + 1, length - packetAt - 2);
    }

    void dataBlock()
    {
        const int selector = payloadByte (1);

        // Sample selectors on a drum machine are tested before the sequencer, so a sample reply is
        // not mistaken for the sequencer data it may be waiting for.
        if (CoreController::isDrumMachine (deviceName()) && (selector == 0x30 || selector == 0x31 || (selector >= 0x40 && selector <= 0x4F)))
        {
            sampleReply (selector);
            return;
        }

        // While the sequencer waits it takes every remaining data block, whatever the selector.
        // The general controller's rules below are reached only when it is not waiting.
        if (auto* sequencer = core.sequencerController.get(); sequencer != nullptr && (sequencer->isWaitingForData || sequencer->isLoadingGlobalData))
        {
            tell (Handler::sequencerData);
            sequencer->receivedSequencerData (b + packetAt + 1, length - packetAt - 2);
            return;
        }

        auto* general = core.generalController.get();
        if (general == nullptr)
            return;
        // Does not return, so the rules that go by device name are still tried afterwards.
        if (isModel (0x00, 0x01, 0x31) && selector <= 0x01)
        {
            tell (Handler::dumpData);
            general->onReceiveDumpDataFromDevice (b, length);
        }
        if (! hasPayloadByte (2))
            return;

        const int high = payloadByte (2);
        // The number is sent low seven bits first. Selector 0x0F with high 3 is 3 * 128 + 15 =
        // 399, the last one accepted; selector 0x10 gives 400 and is ignored. The settings blocks,
        // 0x7E and 0x74 with high 3, are 510 and 500, so they cannot clash with a preset.
        const bool presetNumber = high * 128 + selector <= 399;
        if (deviceName() == "KEM 350")
        {
            if (selector == 0x7E && high == 0x03)
                tellAndCall (Handler::settingDataKEM350, [&] { general->onReceiveSettingDataKEM350 (b, length); });
            else if (presetNumber)
                tellAndCall (Handler::presetDataKEM350, [&] { general->onReceivePresetDataKEM350 (b, length); });
        }
        else if (deviceName() == "YF-35")
        {
            if (selector == 0x74 && high == 0x03)
                tellAndCall (Handler::settingDataYF35, [&] { general->onReceiveSettingDataYF35 (b, length); });
            else if (presetNumber)
                tellAndCall (Handler::presetDataYF35, [&] { general->onReceivePresetDataYF35 (b, length); });
        }
    }

    template <typename Call>
    void tellAndCall (Handler handler, Call&& call)
    {
        // The call runs before this method returns, so lambdas may capture the caller's locals by
        // reference.
        tell (handler);
        call();
    }

    void sampleReply (int selector)
    {
        auto* sample = core.sampleController.get();
        if (sample == nullptr)
            return;
        // dataBlock lets only 0x30, 0x31 and 0x40 to 0x4F through, so the last branch stands for
        // the sixteen bank selectors. A new selector there needs its own branch here.
        if (selector == 0x31)
            tellAndCall (Handler::sampleUserData, [&] { sample->receivedAllUserSampleData (b, length); });
        else if (selector == 0x30)
            tellAndCall (Handler::sampleInfos, [&] { sample->receivedAllSampleInfos (b, length); });
        else
            tellAndCall (Handler::sampleBank, [&] { sample->receivedBankData (b, length); });
    }

    void polyChainSettings()
    {
        auto* polychain = core.polychainController.get();
        // The byte after the command, the four settings, then F7.
        if (length < packetAt + 7 || polychain == nullptr || ! polychain->awaitingSettings)
            return;
        tell (Handler::polyChainSettings);
        // Offset 1 is skipped. With the command at byte 8 the four settings are bytes 10 to 13,
        // and the shortest accepted message has 15 bytes.
        polychain->updatePolyChain (payloadByte (2), payloadByte (3), payloadByte (4), payloadByte (5));
    }

    void modelReply()
    {
        auto* general = core.generalController.get();
        // The branches below look at the third model byte only, so the first two must be settled
        // here.
        if (! isMakerModel())
            return;
        const int packet = payloadByte (0);

        if (isOneOf (model[2], dumpModels))
        {
            if (general != nullptr && isOneOf (packet, dumpPackets))
                tellAndCall (Handler::dumpData, [&] { general->onReceiveDumpDataFromDevice (b, length); });
        }
        else if (model[2] == 0x3E)
        {
            // For this model the second payload byte decides, not the command, so any command
            // without a case of its own in packetSwitch can lead here.
            if (payloadByte (1) == 0x0C)
                kem27Parameter();
        }
        else if (model[2] == 0x4C)
        {
            if (general != nullptr && isOneOf (packet, dumpPackets))
                tellAndCall (Handler::presetDataHALDEN, [&] { general->onReceivePresetDataHALDEN (b, length); });
        }
    }

    void kem27Parameter()
    {
        auto* patch = core.patchSettingsController.get();
        auto* general = core.generalController.get();
        // A reply goes to one receiver at most, in this order: the patch and bank query, the patch
        // controller's other reads, then the global batch. While the patch controller is busy, the
        // global batch gets nothing.
        if (patch != nullptr && patch->awaitingPatchAndBank)
            tellAndCall (Handler::kem27PatchAndBank, [&] { patch->onReceiveKem27PatchAndBank (b, length); });
        else if (patch != nullptr && patch->busy)
            tellAndCall (Handler::kem27PatchParameter, [&] { patch->onReceiveKem27Parameter (b, length); });
        else if (general != nullptr && general->kem27BatchInFlight())
            tellAndCall (Handler::kem27GlobalParameter, [&] { general->onReceiveKem27Parameter (b, length); });
    }

    CoreController& core;
    // Points into the message's own buffer without copying it, so the message must outlive this
    // object.
    const juce::uint8* b;
    const int length;
    int protocol = 0;
    int model[3] = {};
    int packetAt = 7;
};
} // namespace

// Must be called on the message thread. The length is tested before the first byte is read, and
// anything that does not start with F0 is left alone.
void CoreController::handleSysexMessage (const juce::MidiMessage& message)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (message.getRawDataSize() < 1 || message.getRawData()[0] != 0xF0)
        return;

    Zandorvik::Tool::logMidiMessage (false, message);
    // A new object for each message, so a change of device between two messages takes effect with
    // the next one.
    Dispatch (*this, message).run (message);
}

// Returns a pointer into deviceList, or null when nothing matches. It is valid only as long as the
// list is not changed, so callers should not store it.
const Zandorvik::Device* CoreController::findCurrentDevice() const
{
    // Byte comparison of the UTF-8 texts: the same exact test as String's, without decoding each character.
    const auto* name = currentDeviceName.toRawUTF8();
    auto same = [name] (const juce::String& text) { return std::strcmp (text.toRawUTF8(), name) == 0; };

    // The same rule as getDeviceByName: device name first, then alias names.
    for (auto& device : deviceList)
        if (same (device.devicename))
            return &device;
    // A second pass, not a second test in the first loop: a device's own name must win over an
    // equal alias of a record that stands earlier in the list.
    for (auto& device : deviceList)
        if (std::any_of (device.aliasname.begin(), device.aliasname.end(), same))
            return &device;
    return nullptr;
}

const Zandorvik::Device& CoreController::currentDevice() const
{
    // One shared default record stands in when there is no match, so callers always get a valid
    // reference and need no null test. Use findCurrentDevice where a missing device has to be
    // noticed.
    static const Zandorvik::Device none;
    const auto* device = findCurrentDevice();
    return device != nullptr ? *device : none;
}
