#pragma once

#include "settings/RowFamily.h"

/** Rows of the wavetable synthesizer's parameter block: list, radio box, two lists through a formula, number box. */
class WaveBlockRows : public RowFamily
{
};
