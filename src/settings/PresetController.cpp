#include "settings/PresetController.h"

PresetController::PresetController (Zandorvik::Function& f) : function (f)
{
}

PresetController::~PresetController() = default;
