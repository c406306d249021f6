#pragma once

#include "settings/RowFamily.h"

/** Group and sub-group rows of a definition table. */
class CsvGroupRows : public RowFamily
{
};
