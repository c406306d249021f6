/*
 * Turns proposed names into files that stay directly inside a given folder. childOf checks the
 * name as text and then checks the resulting path again; writableChildOf builds on it and looks at
 * what is on disk to choose a place that can be written.
 */
#include "platform/PlainFileName.h"

namespace
{
// Room for a counter and an extension after a name made from text.
constexpr int maxTextLength = PlainFileName::maxLength - 28;
constexpr int maxCounter = 99;

bool isPlainCharacter (juce::juce_wchar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool isSeparatorOrControl (juce::juce_wchar c)
{
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':';
}
} // namespace

bool PlainFileName::isPlain (const juce::String& name)
{
    if (name.isEmpty() || name.length() > maxLength || name[0] == '.')
        return false;
    for (auto c : name)
        if (! isPlainCharacter (c))
            return false;
    return true;
}

juce::String PlainFileName::orFallback (const juce::String& name, const juce::String& fallback)
{
    return isPlain (name) ? name : fallback;
}

juce::String PlainFileName::fromText (const juce::String& text, const juce::String& fallback)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return fallback;
    juce::String name;
    bool leading = true;
    for (auto c : trimmed)
    {
        // Stays true only through an unbroken run of dots and tildes at the start, so "..a/b.c"
        // becomes "__a_b.c" and the later dot survives.
        leading = leading && (c == '.' || c == '~');
        name += juce::String::charToString (leading || isSeparatorOrControl (c) ? (juce::juce_wchar) '_' : c);
    }
    // Cuts to 100 characters (128 - 28), then trims again because the cut may fall just after a
    // space.
    return name.substring (0, maxTextLength).trimEnd();
}

// Looser than isPlain: spaces and accented letters pass, since only separators, control characters
// and the first character can lead elsewhere.
bool PlainFileName::staysInside (const juce::String& name)
{
    if (name.isEmpty() || name.length() > maxLength || name[0] == '.' || name[0] == '~')
        return false;
    for (auto c : name)
        if (isSeparatorOrControl (c))
            return false;
    return true;
}

juce::File PlainFileName::childOf (const juce::File& folder, const juce::String& name)
{
    const auto path = folder.getFullPathName();
    if (! juce::File::isAbsolutePath (path) || path.startsWithChar ('~') || ! staysInside (name))
        return {};
    const auto child = folder.getChildFile (name);
    return child.getParentDirectory() == folder && child.getFileName() == name ? child : juce::File();
}

bool PlainFileName::isNothingAt (const juce::File& file)
{
    // exists() follows links and is false for a broken one, so the link itself is tested too.
    return ! file.exists() && ! file.isSymbolicLink();
}

bool PlainFileName::mayReplace (const juce::File& file)
{
    return ! file.isSymbolicLink() && ! file.isDirectory();
}

juce::File PlainFileName::writableChildOf (const juce::File& folder, const juce::String& name)
{
    const auto target = childOf (folder, name);
    if (target == juce::File() || ! folder.isDirectory() || folder.isSymbolicLink())
        return {};
    if (mayReplace (target))
        return target;
    // Whatever is in the way stays as it is; the file goes to a fresh name beside it.
    for (int counter = 2; counter <= maxCounter; ++counter)
    {
        // With a folder at "kit.syx" this tries "kit-2.syx", then "kit-3.syx". Unlike the first
        // choice, an ordinary file already there is not replaced. A name too long for the suffix
        // fails childOf each time and ends in an empty File.
        const auto fresh = childOf (folder, target.getFileNameWithoutExtension() + "-" + juce::String (counter) + target.getFileExtension());
        if (fresh != juce::File() && isNothingAt (fresh))
            return fresh;
    }
    return {};
}
