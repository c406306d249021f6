#include "core/CoreFunction.h"

#include "core/CoreController.h"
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

const std::vector<CoreFunction>& CoreFunction::all()
{
    using Zandorvik::Function;
    static const std::vector<CoreFunction> rows {
        { Zandorvik::FUNCTION_GENERAL, &CoreController::hasGeneral, [] (CoreController& c, Function& f) {
              c.generalController = std::make_unique<GeneralController> (f);
              c.generalController->initialize();
          } },
        { Zandorvik::FUNCTION_PATCH_SETTINGS, &CoreController::hasPatchSettings, [] (CoreController& c, Function& f) {
              c.patchSettingsController = std::make_unique<PatchSettingsController> (f);
              c.patchSettingsController->initialize();
          } },
        { Zandorvik::FUNCTION_SEQUENCER, &CoreController::hasSequencer, [] (CoreController& c, Function& f) {
              c.sequencerController = std::make_unique<SequencerController> (f);
          } },
        { Zandorvik::FUNCTION_PRESET, &CoreController::hasPreset, [] (CoreController& c, Function& f) {
              c.presetController = std::make_unique<PresetController> (f);
              c.presetController->initialize();
          } },
        { Zandorvik::FUNCTION_POLYCHAIN, &CoreController::hasPolychain, [] (CoreController& c, Function& f) {
              c.polychainController = std::make_unique<PolychainController> (f);
          } },
        { Zandorvik::FUNCTION_CALIBRATION, &CoreController::hasCalibration, [] (CoreController& c, Function& f) {
              c.calibrationController = std::make_unique<CalibrationController> (f);
          } },
        { Zandorvik::FUNCTION_UPDATE, &CoreController::hasUpdate, [] (CoreController& c, Function& f) {
              c.updateController = std::make_unique<UpdateController> (f);
          } },
        { Zandorvik::FUNCTION_SAMPLE, &CoreController::hasSample, [] (CoreController& c, Function& f) {
              c.sampleController = std::make_unique<SampleController> (f);
          } },
        { Zandorvik::FUNCTION_ATROPHY, &CoreController::hasAtrophy, [] (CoreController& c, Function&) {
              c.atrophyController = std::make_unique<AtrophyController>();
          } },
        { Zandorvik::FUNCTION_LIBRARIAN, &CoreController::hasLibrarian, [] (CoreController& c, Function&) {
              c.librarianController = std::make_unique<LibrarianController>();
          } },
        { Zandorvik::FUNCTION_LIBRARIAN_YF35, &CoreController::hasLibrarianYF35, [] (CoreController& c, Function&) {
              c.librarianController = std::make_unique<LibrarianController>();
          } },
        { Zandorvik::FUNCTION_WAVE_PRESET, &CoreController::hasWavePreset, [] (CoreController& c, Function&) {
              c.wavePresetController = std::make_unique<WavePresetController>();
          } },
        { Zandorvik::FUNCTION_WAVETABLE, &CoreController::hasWavetable, [] (CoreController& c, Function&) {
              c.wavetableController = std::make_unique<WavetableController>();
          } },
    };
    return rows;
}

const CoreFunction* CoreFunction::find (const juce::String& functionName)
{
    for (auto& row : all())
        if (row.functionName == functionName)
            return &row;
    return nullptr;
}
