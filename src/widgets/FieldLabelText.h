#pragma once

#include <juce_core/juce_core.h>

/** The label text of a field title: trailing blanks and colons cut, and a blank put
    before the first '[' when it follows another character ("Range[Hz]" gives "Range [Hz]"). */
juce::String fieldLabelText (const juce::String& title);
