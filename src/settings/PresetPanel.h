#pragma once

#include "app/PlaceholderPage.h"

/** The preset page, the content of the preset window. */
class PresetPanel : public PlaceholderPage
{
public:
    PresetPanel() : PlaceholderPage ("Preset") {}

protected:
    /** Hides the window that holds the page before the way back runs. */
    void returnFromPage() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
