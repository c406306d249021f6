/*
 * Walks a component tree and tests every text it collects with holdsMisreadBytes(). The walk is
 * recursive and appends to one shared list, a parent's texts before those of its children.
 */
#include "widgets/GarbledText.h"

namespace
{
void addIfGarbled (juce::StringArray& found, const char* kind, const juce::String& text)
{
    if (GarbledText::holdsMisreadBytes (text))
        found.add (juce::String (kind) + ": " + text);
}

// The tests are not exclusive: a label or button is also a tooltip client, so one component can
// add several entries. Hidden children are searched too.
void collect (juce::Component& component, juce::StringArray& found)
{
    if (auto* label = dynamic_cast<juce::Label*> (&component))
        addIfGarbled (found, "label", label->getText());
    if (auto* button = dynamic_cast<juce::Button*> (&component))
        addIfGarbled (found, "button", button->getButtonText());
    if (auto* editor = dynamic_cast<juce::TextEditor*> (&component))
        addIfGarbled (found, "editor", editor->getText());
    if (auto* group = dynamic_cast<juce::GroupComponent*> (&component))
        addIfGarbled (found, "group", group->getText());
    if (auto* list = dynamic_cast<juce::ComboBox*> (&component))
        for (int i = 0; i < list->getNumItems(); ++i)
            addIfGarbled (found, "list item", list->getItemText (i));
    if (auto* tipped = dynamic_cast<juce::SettableTooltipClient*> (&component))
        addIfGarbled (found, "tooltip", tipped->getTooltip());
    for (auto* child : component.getChildren())
        collect (*child, found);
}
} // namespace

bool GarbledText::holdsMisreadBytes (const juce::String& text)
{
    juce::juce_wchar previous = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // A degree sign alone, U+00B0 after a digit, passes; read byte by byte it becomes U+00C2
        // and U+00B0, and the pair is found. The first test needs no lead byte before it.
        if ((c >= 0x80 && c <= 0x9F) || (previous >= 0xC2 && previous <= 0xF4 && c >= 0x80 && c <= 0xBF))
            return true;
        previous = c;
    }
    return false;
}

juce::StringArray GarbledText::findIn (juce::Component& component)
{
    juce::StringArray found;
    collect (component, found);
    return found;
}
