#pragma once

#include "settings/RowFamily.h"

/** Velocity rows. */
class VelocityRows : public RowFamily
{
};
