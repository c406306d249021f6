#include "core/CoreController.h"

#include "cloud/KelvorinthCloud.h"
#include "core/DialogSink.h"
#include "core/UARTMonitor.h"
#include "devices/Constants.h"
#include "librarian/LibrarianController.h"
#include "samples/SampleController.h"
#include "sequencer/SequencerController.h"
#include "settings/AtrophyController.h"
#include "settings/CalibrationController.h"
#include "settings/GeneralController.h"
#include "settings/PatchSettingsController.h"
#include "settings/PolychainController.h"
#include "settings/PresetController.h"
#include "update/UpdateController.h"
#include "wavetables/WavePresetController.h"
#include "wavetables/WavetableController.h"

namespace
{
/** One row of the controllers a model gets, in the order they are created. */
struct ControllerStep
{
    const juce::String& functionName;
    bool CoreController::*flag;
    void (*create) (CoreController&, Zandorvik::Function&);
};

const ControllerStep controllerSteps[] = {
    { Zandorvik::FUNCTION_GENERAL, &CoreController::hasGeneral, [] (CoreController& c, Zandorvik::Function& f) {
          c.generalController = std::make_unique<GeneralController> (f);
          c.generalController->initialize();
      } },
    { Zandorvik::FUNCTION_PATCH_SETTINGS, &CoreController::hasPatchSettings, [] (CoreController& c, Zandorvik::Function& f) {
          c.patchSettingsController = std::make_unique<PatchSettingsController> (f);
          c.patchSettingsController->initialize();
      } },
    { Zandorvik::FUNCTION_SEQUENCER, &CoreController::hasSequencer, [] (CoreController& c, Zandorvik::Function& f) {
          c.sequencerController = std::make_unique<SequencerController> (f);
      } },
    { Zandorvik::FUNCTION_PRESET, &CoreController::hasPreset, [] (CoreController& c, Zandorvik::Function& f) {
          c.presetController = std::make_unique<PresetController> (f);
          c.presetController->initialize();
      } },
    { Zandorvik::FUNCTION_POLYCHAIN, &CoreController::hasPolychain, [] (CoreController& c, Zandorvik::Function& f) {
          c.polychainController = std::make_unique<PolychainController> (f);
      } },
    { Zandorvik::FUNCTION_CALIBRATION, &CoreController::hasCalibration, [] (CoreController& c, Zandorvik::Function& f) {
          c.calibrationController = std::make_unique<CalibrationController> (f);
      } },
    { Zandorvik::FUNCTION_UPDATE, &CoreController::hasUpdate, [] (CoreController& c, Zandorvik::Function& f) {
          c.updateController = std::make_unique<UpdateController> (f);
      } },
    { Zandorvik::FUNCTION_SAMPLE, &CoreController::hasSample, [] (CoreController& c, Zandorvik::Function& f) {
          c.sampleController = std::make_unique<SampleController> (f);
      } },
    { Zandorvik::FUNCTION_ATROPHY, &CoreController::hasAtrophy, [] (CoreController& c, Zandorvik::Function&) {
          c.atrophyController = std::make_unique<AtrophyController>();
      } },
    { Zandorvik::FUNCTION_LIBRARIAN, &CoreController::hasLibrarian, [] (CoreController& c, Zandorvik::Function&) {
          c.librarianController = std::make_unique<LibrarianController>();
      } },
    { Zandorvik::FUNCTION_LIBRARIAN_YF35, &CoreController::hasLibrarianYF35, [] (CoreController& c, Zandorvik::Function&) {
          c.librarianController = std::make_unique<LibrarianController>();
      } },
    { Zandorvik::FUNCTION_WAVE_PRESET, &CoreController::hasWavePreset, [] (CoreController& c, Zandorvik::Function&) {
          c.wavePresetController = std::make_unique<WavePresetController>();
      } },
    { Zandorvik::FUNCTION_WAVETABLE, &CoreController::hasWavetable, [] (CoreController& c, Zandorvik::Function&) {
          c.wavetableController = std::make_unique<WavetableController>();
      } },
};

void createControllers (CoreController& core)
{
    const auto functionNames = core.getFunctionNamesByDeviceName (core.currentDeviceName);
    for (auto& step : controllerSteps)
    {
        if (! functionNames.contains (step.functionName))
            continue;
        auto* function = core.findFunction (core.currentDeviceName, step.functionName);
        if (function == nullptr)
            continue;
        core.*(step.flag) = true;
        step.create (core, *function);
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
    for (auto& step : controllerSteps)
        this->*(step.flag) = false;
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
