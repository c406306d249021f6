#pragma once

#include "settings/RowFamily.h"

/** Switch, toggle and check-box rows of a definition table. */
class CsvSwitchRows : public RowFamily
{
};
