/*
 * Keeps the allowed characters in their order: pasted "a-1.5b" becomes "-1.5".
 */
#include "widgets/NumericInputFilter.h"

juce::String NumericInputFilter::filterNewText (juce::TextEditor&, const juce::String& newInput)
{
    return newInput.retainCharacters ("0123456789-.");
}
