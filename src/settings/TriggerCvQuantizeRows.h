#pragma once

#include "settings/RowFamily.h"

/** Trigger-out source, CV set mode, preference and quantize rows. */
class TriggerCvQuantizeRows : public RowFamily
{
};
