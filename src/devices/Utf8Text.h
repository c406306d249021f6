#pragma once

#include <juce_core/juce_core.h>

/** Text from bytes that came from outside (a reply, a file, a database, a script).

    The framework walks a UTF-8 sequence by its first byte alone, so a sequence cut short or
    malformed steps over the end of the text; bytes that are not well-formed UTF-8 are refused
    here instead of being kept in a juce::String. */
class Utf8Text
{
public:
    /** The bytes as text, up to a zero byte; empty when they are not well-formed UTF-8. */
    static juce::String decode (const void* bytes, size_t size);

    /** The same for a zero-terminated text. */
    static juce::String decode (const char* text);
};
