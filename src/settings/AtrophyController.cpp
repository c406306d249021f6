#include "settings/AtrophyController.h"

AtrophyController::AtrophyController() = default;

AtrophyController::~AtrophyController() = default;
