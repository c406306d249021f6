#pragma once

#include <juce_core/juce_core.h>

#include "devices/Function.h"

/** The settings table of the model's "Preset" function, shown by the preset window. */
class PresetController
{
public:
    explicit PresetController (Zandorvik::Function& function);
    ~PresetController();

    /** Loads the table named by the function's "patchsettingspath", then marks itself loaded. */
    void initialize();

    bool loaded = false;
    Zandorvik::Function& function;
    juce::Array<juce::var> rows;
    juce::Array<juce::var> parameters;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetController)
};
