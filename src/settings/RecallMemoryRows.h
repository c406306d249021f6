#pragma once

#include "settings/RowFamily.h"

/** The recall-memory grid. */
class RecallMemoryRows : public RowFamily
{
};
