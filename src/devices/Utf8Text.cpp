/*
 * Checks outside bytes for length and valid UTF-8 before making a string of them.
 */
#include "devices/Utf8Text.h"

#include <cstring>

juce::String Utf8Text::decode (const void* bytes, size_t size)
{
    if (bytes == nullptr || size == 0)
        return {};
    const auto* text = static_cast<const char*> (bytes);
    // Stops at size at the latest, so the bytes need no terminating zero.
    const auto length = strnlen (text, size);
    if (length > (size_t) std::numeric_limits<int>::max() || ! juce::CharPointer_UTF8::isValidString (text, (int) length))
        return {};
    return juce::String::fromUTF8 (text, (int) length);
}

juce::String Utf8Text::decode (const char* text)
{
    return text != nullptr ? decode (text, std::strlen (text)) : juce::String();
}
