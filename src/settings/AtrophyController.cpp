#include "settings/AtrophyController.h"

AtrophyController::AtrophyController ()
{
}

AtrophyController::~AtrophyController() = default;
