#pragma once

#include "settings/RowFamily.h"

/** Clock source, rate, polarity, division and MIDI clock out rows. */
class ClockRows : public RowFamily
{
};
