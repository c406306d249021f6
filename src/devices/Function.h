#pragma once

#include "devices/Setting.h"

namespace Zandorvik
{
/** One function (a page of the application) that a model offers. */
struct Function
{
    juce::String name;
    juce::String folderPath;
    int type = 0;
    /** Every member of the function's JSON object, in file order. */
    juce::NamedValueSet properties;
    juce::Array<Setting> settings;
    bool showbutton = false;
    bool keepalive = false;
    bool factory_pattern = false;
    juce::String factory_pattern_filename;
    juce::String configpath;
};
} // namespace Zandorvik
