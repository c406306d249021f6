#pragma once

#include "settings/RowFamily.h"

/** Pitch bend, modulation wheel and MIDI CC rows. */
class PitchBendWheelCcRows : public RowFamily
{
};
