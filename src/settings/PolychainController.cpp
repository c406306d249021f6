#include "settings/PolychainController.h"

PolychainController::PolychainController (Zandorvik::Function& f) : function (f)
{
}

PolychainController::~PolychainController() = default;
