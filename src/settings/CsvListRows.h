#pragma once

#include "settings/RowFamily.h"

/** List rows of a definition table. */
class CsvListRows : public RowFamily
{
};
