#include "wavetables/WavePresetController.h"

WavePresetController::WavePresetController ()
{
}

WavePresetController::~WavePresetController() = default;
