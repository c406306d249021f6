#pragma once

#include <juce_core/juce_core.h>

/** File names that a reply, a file or an instrument proposes, kept to plain names that stay
    directly inside the folder they are meant for.

    The framework reads a name that starts with "~" as a home folder and "." or ".." as a step
    up, and replaces a folder or a link found at the target; these functions refuse all of it.
*/
class PlainFileName
{
public:
    static constexpr int maxLength = 128;

    /** Letters, digits, ".", "-" and "_" only, 1 to maxLength of them, not starting with ".". */
    static bool isPlain (const juce::String& name);

    /** The name when it is plain, else the fallback. */
    static juce::String orFallback (const juce::String& name, const juce::String& fallback);

    /** A readable name from free text such as a patch name: separators and control characters
        become "_", and so does each leading "." or "~"; blank text gives the fallback. */
    static juce::String fromText (const juce::String& text, const juce::String& fallback);

    /** The file of that name directly inside the folder, or juce::File() when the folder is not
        absolute or the name would not stay a single name inside it. */
    static juce::File childOf (const juce::File& folder, const juce::String& name);

    /** True when a write may put a new file at this place: nothing is there, not even a broken
        link, or a file that is neither a folder nor a link. */
    static bool mayReplace (const juce::File& file);

    /** Where a file of that name may be written in the folder: the name itself when mayReplace
        allows it, else the first free "name-2.ext" to "name-99.ext". juce::File() when the folder
        is not a real folder (a link to one counts as none) or no such place is free. */
    static juce::File writableChildOf (const juce::File& folder, const juce::String& name);

private:
    static bool staysInside (const juce::String& name);
    static bool isNothingAt (const juce::File& file);
};
