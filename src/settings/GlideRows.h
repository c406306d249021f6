#pragma once

#include "settings/RowFamily.h"

/** Glide rows. */
class GlideRows : public RowFamily
{
};
