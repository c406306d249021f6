/*
 * Checks the search for text whose UTF-8 bytes each became a character of their own, first on
 * single strings and then on a tree of components. The strings are built from explicit character
 * values or escaped bytes, so the encoding of the source file plays no part. The tree is searched
 * twice, before and after garbled text is put into it, and the labelled findings are compared in
 * order.
 */
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/GarbledText.h"

namespace
{
// Makes one character per value, so 0xC2, 0xB7 stays two characters where fromUTF8 would join them
// into one.
juce::String chars (std::initializer_list<juce::juce_wchar> list)
{
    juce::String text;
    for (auto c : list)
        text += juce::String::charToString (c);
    return text;
}

// The middle dot as UTF-8 bytes, once taken byte by byte and once read as UTF-8.
juce::String misreadDot()
{
    return chars ({ 'a', ' ', 0xC2, 0xB7, ' ', 'b' });
}

juce::String dotReadAsUtf8()
{
    return juce::String::fromUTF8 ("a \xc2\xb7 b");
}
} // namespace

// The rows bracket two rules. A character from 0x80 to 0x9F counts alone, with 0x7F and 0xA0 just
// outside. One from 0xC2 to 0xF4 counts when the very next lies in 0x80 to 0xBF, so 0xC1, 0xF5 and
// a following 0xC0 fail, and a space between the two breaks the pair.
TEST (GarbledText, FindsControlCharactersAndLeadBytesBeforeFollowingBytes)
{
    // UTF-8 bytes taken one by one as characters, beside the same bytes read as UTF-8.
    const std::pair<juce::String, bool> cases[] {
        { misreadDot(), true },
        { dotReadAsUtf8(), false },
        { chars ({ 'd', ' ', 0xE2, 0x80, 0x94, ' ', 'h' }), true },
        { juce::String::fromUTF8 ("dash \xe2\x80\x94 here"), false },
        { chars ({ 0x7F }), false },
        { chars ({ 0x80 }), true },
        { chars ({ 0x9F }), true },
        { chars ({ 0xA0, 0xB7 }), false },
        { chars ({ 0xC1, 0xB7 }), false },
        { chars ({ 0xC2, 0xB7 }), true },
        { chars ({ 0xF4, 0xBF }), true },
        { chars ({ 0xF5, 0xBF }), false },
        { chars ({ 0xE9, 0xC0 }), false },
        { chars ({ 0xE9, ' ', 0xB0 }), false },
        { chars ({ 0x2014, 0xB0 }), false },
        { {}, false },
    };
    for (auto& [text, garbled] : cases)
        EXPECT_EQ (GarbledText::holdsMisreadBytes (text), garbled) << text;
}

TEST (GarbledText, ListsEveryKindOfShownTextInTheTree)
{
    juce::Component page, inner;
    juce::Label label, goodLabel;
    juce::TextButton button;
    juce::TextEditor editor;
    juce::GroupComponent group;
    juce::ComboBox list;
    for (auto* child : std::initializer_list<juce::Component*> { &label, &goodLabel, &inner })
        page.addChildComponent (child);
    // None of the children is made visible, so the search has to cover hidden components as well.
    for (auto* child : std::initializer_list<juce::Component*> { &button, &editor, &group, &list })
        inner.addChildComponent (child);
    EXPECT_TRUE (GarbledText::findIn (page).isEmpty());

    const auto misread = misreadDot();
    const auto readAsUtf8 = dotReadAsUtf8();
    label.setText (misread, juce::dontSendNotification);
    goodLabel.setText (readAsUtf8, juce::dontSendNotification);
    // The text of this label is good and its tooltip is not, so the two must be examined
    // separately.
    goodLabel.setTooltip (misread);
    button.setButtonText (misread);
    editor.setText (misread);
    group.setText (misread);
    list.addItem (readAsUtf8, 1);
    // Neither item is selected, so the finding has to come from the item list and not from the
    // shown text.
    list.addItem (misread, 2);
    // Findings follow the order in which the children were added.
    const juce::StringArray expected { "label: " + misread, "tooltip: " + misread, "button: " + misread,
                                       "editor: " + misread, "group: " + misread, "list item: " + misread };
    EXPECT_EQ (GarbledText::findIn (page).joinIntoString ("\n"), expected.joinIntoString ("\n"));
}
