#pragma once

#include "settings/RowFamily.h"

/** MIDI receive and transmit channel rows. */
class MidiChannelRows : public RowFamily
{
};
