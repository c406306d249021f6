#include "settings/PatchSettingsController.h"

PatchSettingsController::PatchSettingsController (Zandorvik::Function& f) : function (f)
{
}

PatchSettingsController::~PatchSettingsController() = default;
