#pragma once

#include "settings/RowFamily.h"

/** The plain rows: list boxes, radio groups, sliders, number boxes, a command button, a list beside a slider, the clock-in polarity and the arpeggiator clock division. */
class ListRadioNumberRows : public RowFamily
{
};
