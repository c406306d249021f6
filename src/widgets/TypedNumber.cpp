/*
 * Turns typed text into an integer within a range: confirm cuts the text, has readLeadingInteger
 * parse it and clamps the result.
 */
#include "widgets/TypedNumber.h"

#include <limits>

namespace TypedNumber
{
namespace
{
bool isAtoiBlank (juce::juce_wchar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

juce::int64 readLeadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (isAtoiBlank (*p))
        ++p;

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    constexpr auto limit = std::numeric_limits<juce::int64>::max();
    juce::int64 magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const int digit = (int) (*p - '0');
        // The test comes before the multiplication, so nothing overflows; once at limit, further
        // digits keep it there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? -magnitude : magnitude;
}

int confirm (const juce::String& typed, int minimum, int maximum)
{
    auto value = readLeadingInteger (typed.substring (0, maxLength));
    value = juce::jmax (value, (juce::int64) minimum);
    // Clamping in 64 bits makes the cast lossless: "99999999999" with a maximum of 127 gives 127.
    value = juce::jmin (value, (juce::int64) maximum);
    return (int) value;
}
} // namespace TypedNumber
