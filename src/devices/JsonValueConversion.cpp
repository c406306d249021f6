#include "devices/JsonValueConversion.h"

juce::String JsonValueConversion::toText (const juce::var& value)
{
    // Text as the value is written in JSON, so true is "true" and an array "[1, 2]".
    if (value.isBool() || value.isArray() || value.isObject())
        return juce::JSON::toString (value, true);
    return value.toString();
}

int JsonValueConversion::toInteger (const juce::var& value)
{
    if (value.isBool())
        return static_cast<bool> (value) ? 1 : 0;
    if (value.isInt())
        return static_cast<int> (value);
    if (value.isInt64())
        return static_cast<int> (static_cast<juce::int64> (value));
    if (value.isDouble())
    {
        const double d = value;
        if (! std::isfinite (d))
            return 0;
        return static_cast<int> (juce::jlimit (-2147483648.0, 2147483647.0, std::trunc (d)));
    }
    if (value.isString())
        return value.toString().getIntValue();
    return 0;
}

bool JsonValueConversion::toBoolean (const juce::var& value)
{
    if (value.isBool())
        return static_cast<bool> (value);
    if (value.isInt() || value.isInt64() || value.isDouble())
        return static_cast<double> (value) != 0.0;
    if (value.isString())
    {
        auto text = value.toString().trim();
        return text.getIntValue() != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
    }
    return false;
}

int JsonValueConversion::toHexadecimal (const juce::var& value)
{
    juce::uint32 result = 0;
    for (auto c : toText (value))
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (c);
        if (digit >= 0)
            result = (result << 4) | static_cast<juce::uint32> (digit);
    }
    return static_cast<int> (result);
}

bool JsonValueConversion::isWholeNumber (const juce::var& value)
{
    // The parser keeps numbers without fraction or exponent as int when they fit 32 bits.
    return value.isInt();
}
