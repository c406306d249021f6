#pragma once

#include "app/PlaceholderPage.h"

/** The wave-preset page. */
class WavePresetPanel : public PlaceholderPage
{
public:
    WavePresetPanel() : PlaceholderPage ("Wave Preset") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavePresetPanel)
};
