#pragma once

#include <juce_core/juce_core.h>

/** The one way the application parses a JSON text it has read (registry files, stored settings,
    cloud replies, the update feed).

    The text goes through an iterative reader that keeps its state on the heap and stops at the
    first array or object nested deeper than maxDepth, so no text, however deep, can exhaust the
    stack; no registry or reply comes anywhere near that depth. The values are those the
    framework's parser gives; trailing commas and text after the root are allowed as it allows
    them.
*/
class JsonText
{
public:
    static constexpr int maxDepth = 256;

    /** Parses an object or array into result. On a text that is not JSON (broken UTF-8
        included), nests deeper than maxDepth or has another root, it fails and leaves result void. */
    static juce::Result parse (const juce::String& text, juce::var& result);
};
