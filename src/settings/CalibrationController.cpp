#include "settings/CalibrationController.h"

CalibrationController::CalibrationController (Zandorvik::Function& f) : function (f)
{
}

CalibrationController::~CalibrationController() = default;
