#pragma once

#include <juce_core/juce_core.h>

/** The one way the application parses a JSON text it has read (registry files, stored settings,
    cloud replies, the update feed).

    The text goes through an iterative reader that keeps its state on the heap and stops at the
    first array or object nested deeper than maxDepth, so no text, however deep, can exhaust the
    stack. It also stops at the first object of more than maxMembers members, the first key past
    maxKeys different ones and the first value past maxValues: what a text builds, and the time
    it takes, then stay in proportion to its length whatever its shape. No registry or reply
    comes anywhere near these limits. The values are those the framework's parser gives;
    trailing commas and text after the root are allowed as it allows them.
*/
class JsonText
{
public:
    static constexpr int maxDepth = 256;
    static constexpr int maxMembers = 512;
    static constexpr int maxKeys = 1024;

    /** Any text may hold minValues values; a longer one, one value per bytesPerValue bytes. */
    static constexpr int minValues = 32768;
    static constexpr int bytesPerValue = 24;
    static size_t maxValues (size_t textBytes);

    /** Parses an object or array into result. On a text that is not JSON (broken UTF-8
        included), passes one of the limits or has another root, it fails with the reason and
        leaves result void. */
    static juce::Result parse (const juce::String& text, juce::var& result);
};
