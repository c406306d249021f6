#pragma once

#include "settings/RowFamily.h"

/** Dump and transfer cards and the section row. */
class DumpCardRows : public RowFamily
{
};
