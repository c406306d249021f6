#pragma once

#include <juce_core/juce_core.h>

/** Reading the numbers that users type into the shared number fields. */
namespace TypedNumber
{
/** Typed text beyond this length is cut before it is read. */
constexpr int maxLength = 16;

/** Reads text as atoi does (leading blanks, optional sign, digits up to the first other
    character, none gives 0), but in 64 bits and saturating instead of overflowing. */
juce::int64 readLeadingInteger (const juce::String& text);

/** The value of a confirmed entry: cut to maxLength, read, then raised to minimum and
    lowered to maximum, in that order. */
int confirm (const juce::String& typed, int minimum, int maximum);
} // namespace TypedNumber
