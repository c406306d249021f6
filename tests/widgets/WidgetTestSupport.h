#pragma once

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/MyLookAndFeel.h"

namespace WidgetTestSupport
{
/** A mouse event on a component, as the framework would deliver it. */
inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, now, position, now, 1, false);
}

/** The pointer leaving one component of a control for a point given in the control's coordinates. */
inline juce::MouseEvent leaving (juce::Component& from, juce::Component& control, juce::Point<float> toInControl)
{
    return mouseAt (from, from.getLocalPoint (&control, toInControl), {});
}

/** The first direct child that is a T with this name. */
template <typename T>
T* findChildNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child); typed != nullptr && child->getName() == name)
            return typed;
    return nullptr;
}

template <typename T>
T* findChildWithId (juce::Component& parent, const juce::String& componentId)
{
    return dynamic_cast<T*> (parent.findChildWithID (componentId));
}

template <typename T>
T* findFirstChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child))
            return typed;
    return nullptr;
}

/** Types a text into an editor as the keyboard would (through its input filter), then
    confirms it: the framework delivers Return to onReturnKey from its message queue. */
inline void typeAndConfirm (juce::TextEditor& editor, const juce::String& text)
{
    editor.clear();
    editor.insertTextAtCaret (text);
    ASSERT_TRUE (editor.onReturnKey != nullptr);
    editor.onReturnKey();
}

/** A click as the framework delivers it to the owner of a text button. */
inline void click (juce::Button* button)
{
    ASSERT_NE (button, nullptr);
    ASSERT_TRUE (button->onClick != nullptr);
    button->onClick();
}

/** Makes MyLookAndFeel the default look for the test, so fonts resolve to the shipped typeface. */
class DefaultLook
{
public:
    DefaultLook()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
    }

    ~DefaultLook()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    MyLookAndFeel look;
};

/** Renders a component (and its children) into an image. */
inline juce::Image render (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}
/** Stands in for a component's image cache, keeping what the component asked to repaint. */
struct RepaintRecorder : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { whole = true; return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
    void releaseResources() override {}

    bool whole = false;
    juce::RectangleList<int> areas;
};

} // namespace WidgetTestSupport
