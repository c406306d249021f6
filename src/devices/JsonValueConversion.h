#pragma once

#include <juce_core/juce_core.h>

/** The conversions with which registry values become record fields. */
class JsonValueConversion
{
public:
    /** Any value as text (a number as its decimal digits). */
    static juce::String toText (const juce::var& value);

    /** Whole numbers as they are, fractions cut toward zero, booleans 1/0, text by its leading
        decimal digits, arrays and objects 0. */
    static int toInteger (const juce::var& value);

    /** True for true, a non-zero number, or text that reads as a non-zero integer, "true" or "yes". */
    static bool toBoolean (const juce::var& value);

    /** Every hexadecimal digit of the value's text, other characters skipped; the last eight digits count. */
    static int toHexadecimal (const juce::var& value);

    /** True for a JSON whole number within the 32-bit range (no fraction or exponent). */
    static bool isWholeNumber (const juce::var& value);
};
