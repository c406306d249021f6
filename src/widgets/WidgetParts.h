#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Pieces shared by the shared controls. */
namespace WidgetParts
{
/** A flex item with its minimum size and margins given as left, right, top, bottom. */
juce::FlexItem item (juce::Component& component, float minWidth, float minHeight,
                     float left = 0, float right = 0, float top = 0, float bottom = 0);

/** Colours a single-line number editor in the dark field style, its text centred. */
void styleNumberEditor (juce::TextEditor& editor, juce::Colour outline);

/** Makes the control hear the pointer entering and leaving its children (and theirs). */
void listenToChildren (juce::Component& control);
/** Undoes listenToChildren: the control's destructor calls it before its children go. */
void stopListeningToChildren (juce::Component& control);

/** Whether the pointer of a mouse event, from the control or one of its children, is still over the control. */
bool pointerStillOver (juce::Component& control, const juce::MouseEvent& event);

/** The first component of that type among the parent's children and theirs, depth first. */
template <class ComponentType>
ComponentType* findChildOfType (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<ComponentType*> (child))
            return found;
        if (auto* found = findChildOfType<ComponentType> (*child))
            return found;
    }
    return nullptr;
}
} // namespace WidgetParts
