#pragma once

#include <juce_core/juce_core.h>

/** The one way the application parses a JSON text it has read (registry files, stored settings,
    cloud replies, the update feed).

    The framework's parser recurses once per nesting level, so a text of a few hundred thousand
    opening brackets would overflow the stack. A text nested deeper than maxDepth is refused
    before the parser sees it; no registry or reply comes anywhere near that depth.
*/
class JsonText
{
public:
    static constexpr int maxDepth = 256;

    /** Parses an object or array into result, like juce::JSON::parse; fails without parsing
        when the text nests deeper than maxDepth. */
    static juce::Result parse (const juce::String& text, juce::var& result);

    /** The deepest nesting of arrays and objects outside strings, counted up to maxDepth + 1. */
    static int nestingDepth (const juce::String& text);
};
