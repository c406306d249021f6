#pragma once

#include <juce_core/juce_core.h>

namespace Zandorvik
{
/** One setting of a function, as read from the registry file. */
struct Setting
{
    juce::String type;
    juce::String name;
    juce::String title;
    int min = 0;
    int max = 127;
    int index = -1;
    int subtype = 0;
    juce::String control;
    int defaultValue = 0;
    int pkt = -1;
    int spkt = -1;
    int offset = 0;
    /** Every member of the setting's JSON object, in file order. */
    juce::NamedValueSet properties;
};
} // namespace Zandorvik
