#pragma once

#include "app/PlaceholderPage.h"

/** The patch-settings page. */
class PatchSettingsPanel : public PlaceholderPage
{
public:
    PatchSettingsPanel() : PlaceholderPage ("Patch Settings") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchSettingsPanel)
};
