#pragma once

#include "settings/RowFamily.h"

/** Text rows of a definition table. */
class CsvTextRows : public RowFamily
{
};
