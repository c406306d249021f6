#pragma once

#include "settings/RowFamily.h"

/** Preset import and export rows of a definition table. */
class PresetTransferRows : public RowFamily
{
};
