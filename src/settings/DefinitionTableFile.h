#pragma once

#include "devices/Function.h"

/** The definition table that a function property names, resolved as the user settings say
    (a converted table, else the file beside the model's registry); invalid when the property is
    missing or the file does not exist. */
juce::File findDefinitionTableFile (const Zandorvik::Function& function, const juce::String& propertyName);
