#pragma once

#include "app/PlaceholderPage.h"

/** The firmware page. */
class UpdatePanel : public PlaceholderPage
{
public:
    UpdatePanel() : PlaceholderPage ("Firmware Update") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdatePanel)
};
