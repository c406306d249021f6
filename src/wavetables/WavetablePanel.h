#pragma once

#include "app/PlaceholderPage.h"

/** The wavetable page. */
class WavetablePanel : public PlaceholderPage
{
public:
    WavetablePanel() : PlaceholderPage ("Wavetable") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetablePanel)
};
