#include "settings/GeneralController.h"

GeneralController::GeneralController (Zandorvik::Function& f) : function (f)
{
}

GeneralController::~GeneralController() = default;
