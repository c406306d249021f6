#include "update/UpdateController.h"

UpdateController::UpdateController (Zandorvik::Function& f) : function (f)
{
}

UpdateController::~UpdateController() = default;
