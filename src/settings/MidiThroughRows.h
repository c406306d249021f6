#pragma once

#include "settings/RowFamily.h"

/** MIDI through and local control rows. */
class MidiThroughRows : public RowFamily
{
};
