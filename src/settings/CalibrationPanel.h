#pragma once

#include "app/PlaceholderPage.h"

/** The calibration page. */
class CalibrationPanel : public PlaceholderPage
{
public:
    CalibrationPanel() : PlaceholderPage ("Calibration") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CalibrationPanel)
};
