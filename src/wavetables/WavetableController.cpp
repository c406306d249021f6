#include "wavetables/WavetableController.h"

WavetableController::WavetableController ()
{
}

WavetableController::~WavetableController() = default;
