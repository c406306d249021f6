#include "samples/SampleController.h"

SampleController::SampleController (Zandorvik::Function& f) : function (f)
{
}

SampleController::~SampleController() = default;
