#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Finds text that was read byte by byte from UTF-8. Each byte becomes the character of its
    number: a sequence's lead byte a letter from U+00C2 to U+00F4, the bytes after it characters
    from U+0080 to U+00BF, of which U+0080 to U+009F are control characters no shown text holds. */
namespace GarbledText
{
/** Whether the text holds a character from U+0080 to U+009F, or a lead byte's letter directly
    followed by a character from U+0080 to U+00BF. */
bool holdsMisreadBytes (const juce::String& text);

/** The texts of the component and all its children (labels, buttons, editors, lists, group
    titles, tooltips) that hold such characters, each prefixed by the kind of control. */
juce::StringArray findIn (juce::Component& component);
} // namespace GarbledText
