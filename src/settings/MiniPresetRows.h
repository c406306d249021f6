#pragma once

#include "settings/RowFamily.h"

/** Mini-preset, preset-upload and factory rows. */
class MiniPresetRows : public RowFamily
{
};
