#include "devices/JsonText.h"

juce::Result JsonText::parse (const juce::String& text, juce::var& result)
{
    if (nestingDepth (text) > maxDepth)
    {
        result = juce::var();
        return juce::Result::fail ("JSON text nested deeper than " + juce::String (maxDepth) + " levels");
    }
    return juce::JSON::parse (text, result);
}

int JsonText::nestingDepth (const juce::String& text)
{
    // Strings are skipped as the framework's parser reads them (either quote, backslash escapes),
    // so every bracket it would recurse on is counted. Brackets, quotes and backslashes are
    // ASCII, so the UTF-8 bytes can be scanned directly.
    int depth = 0, deepest = 0;
    char quote = 0;
    for (const char* p = text.toRawUTF8(); *p != 0 && deepest <= maxDepth; ++p)
    {
        const char c = *p;
        if (quote != 0)
        {
            if (c == '\\' && p[1] != 0)
                ++p;
            else if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
            deepest = std::max (deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}
