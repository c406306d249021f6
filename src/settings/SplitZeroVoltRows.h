#pragma once

#include "settings/RowFamily.h"

/** Split, zero-volt, random-hat and bit-switch rows. */
class SplitZeroVoltRows : public RowFamily
{
};
