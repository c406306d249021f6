/*
 * Cleans the end of the title first, then looks for the bracket.
 */
#include "widgets/FieldLabelText.h"

juce::String fieldLabelText (const juce::String& title)
{
    auto text = title.trimEnd();
    while (text.endsWithChar (':'))
        text = text.dropLastCharacters (1);
    text = text.trimEnd();

    const int bracket = text.indexOfChar ('[');
    // Covers both no bracket (-1) and one at the very start (0).
    if (bracket <= 0 || juce::CharacterFunctions::isWhitespace (text[bracket - 1]))
        return text;

    return text.substring (0, bracket) + " " + text.substring (bracket);
}
