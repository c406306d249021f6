#pragma once

#include "settings/RowFamily.h"

/** Voice channel and note map rows. */
class VoiceMapRows : public RowFamily
{
};
