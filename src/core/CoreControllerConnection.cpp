#include "core/CoreController.h"

#include "cloud/KelvorinthCloud.h"
#include "core/CoreFunction.h"
#include "core/DialogSink.h"
#include "core/UARTMonitor.h"
#include "update/UpdateController.h"

namespace
{
void createControllers (CoreController& core)
{
    const auto functionNames = core.getFunctionNamesByDeviceName (core.currentDeviceName);
    for (auto& row : CoreFunction::all())
    {
        if (! functionNames.contains (row.functionName))
            continue;
        auto* function = core.findFunction (core.currentDeviceName, row.functionName);
        if (function == nullptr)
            continue;
        core.*(row.flag) = true;
        row.createController (core, *function);
    }
}

/** Opens the chosen output and its input; false when either is missing or does not open.
    What opened stays open. */
bool openPortsFor (CoreController& core, const juce::MidiDeviceInfo& output)
{
    core.currentDeviceName = output.name;
    const auto inputs = core.getCurrentInputDevice();
    auto& ports = MidiPortSystem::get();
    const auto inputIndex = ports.findInputFor (output, inputs, [&] (const juce::String& name) { return name == output.name; });
    if (inputIndex < 0)
        return false;

    const auto input = inputs[inputIndex];
    core.currentDeviceName = core.resolveDeviceNameByPortInfo (input.name, input.identifier);

    core.midiInput = ports.openInput (input.identifier, core);
    if (core.midiInput != nullptr)
        core.midiInput->start();
    core.midiOutput = ports.openOutput (output.identifier);
    core.refreshMacDirectSendEndpoint (output.identifier);
    return core.midiInput != nullptr && core.midiOutput != nullptr;
}

/** Takes the serial monitor's device at this position; false when there is none. */
bool takeSerialDevice (CoreController& core, int position)
{
    if (core.uartMonitor == nullptr)
        return false;
    const auto devices = core.uartMonitor->getDetectedDevices();
    if (position < 0 || position >= devices.size())
        return false;
    core.currentDeviceName = devices[position].name;
    core.serialPortPath = devices[position].path;
    return true;
}
} // namespace

void CoreController::clearFunctionFlags()
{
    for (auto& row : CoreFunction::all())
        this->*(row.flag) = false;
}

bool CoreController::hasFunction (const juce::String& functionName) const
{
    auto* row = CoreFunction::find (functionName);
    return row != nullptr && this->*(row->flag);
}

bool CoreController::setCurrentConnectedDeviceNameByIndex (int index)
{
    JUCE_ASSERT_MESSAGE_THREAD
    disconnectMidiDevices();
    busyProgress = 0.0;
    resetControllers();
    clearFunctionFlags();
    forgetGatheredReplies();
    directSendEndpoint = 0;

    const auto outputs = getCurrentOutputDevice();
    const bool overMidi = index >= 0 && index < outputs.size();
    const auto chosenOutput = overMidi ? outputs[index] : juce::MidiDeviceInfo();
    const bool taken = overMidi ? openPortsFor (*this, chosenOutput) : takeSerialDevice (*this, index - outputs.size());
    if (! taken)
        return false;

    createControllers (*this);

    const auto& device = currentDevice();
    const bool inUpdateMode = device.aliasindfu.isNotEmpty() && chosenOutput.name == device.aliasindfu;
    if (! overMidi || inUpdateMode)
    {
        currentMode = bootloaderMode;
    }
    else
    {
        currentMode = 255;
        UpdateController::queryFirmwareVersion();
        if (device.aliasindfu.isEmpty() && device.protocol != 0 && updateController != nullptr)
            updateController->startConnectModeProbe();
    }

    if (cloudClient != nullptr)
        cloudClient->setActionTypeAndInfo (ACTION_LATEST_FIRMWARE, "zandorvik", device.cloudfamily, device.cloudmodel);
    return true;
}

void CoreController::disconnectMidiDevices (bool)
{
    if (updateController != nullptr && ! updateController->updating)
        currentDeviceName.clear();

    if (midiOutput != nullptr)
    {
        midiOutput.reset();
        directSendEndpoint = 0;
    }
    if (midiInput != nullptr)
    {
        midiInput->stop();
        midiInput.reset();
    }

    // Nothing meant for this instrument, or sent by it, may reach the next one.
    forgetInstrumentTraffic();
}

bool CoreController::gotoDemoDeviceByName (juce::String deviceName)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (getFunctionNamesByDeviceName (deviceName).isEmpty())
        return false;

    resetControllers();
    clearFunctionFlags();
    demoMode = true;
    currentDeviceName = deviceName;
    createControllers (*this);
    return true;
}

bool CoreController::rejectInDemo (const juce::String& featureName)
{
    if (! demoMode)
        return false;

    MessageBoxRequest request;
    request.icon = MessageBoxIconType::InfoIcon;
    request.title = "Not available in demo";
    request.text = featureName + " needs a connected " + currentDeviceName + ". Connect the device to use this feature.";
    request.buttons = { "OK" };
    DialogSink::get().show (std::move (request));
    return true;
}

Zandorvik::Device CoreController::getCurrentConnectedDevice()
{
    if (currentDeviceName.isEmpty())
        return {};
    return getDeviceByName (currentDeviceName);
}
