#pragma once

#include "app/PlaceholderPage.h"

/** The global-settings page. */
class GeneralPanel : public PlaceholderPage
{
public:
    GeneralPanel() : PlaceholderPage ("General Settings") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeneralPanel)
};
