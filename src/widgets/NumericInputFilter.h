#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Lets only the digits, '-' and '.' of typed or pasted text into a text editor. */
class NumericInputFilter : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;
};
