#pragma once

#include "settings/RowFamily.h"

/** Multi-trigger rows. */
class MultiTriggerRows : public RowFamily
{
};
