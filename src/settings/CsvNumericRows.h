#pragma once

#include "settings/RowFamily.h"

/** Number box, knob bar, slider and list-with-number rows of a definition table. */
class CsvNumericRows : public RowFamily
{
};
