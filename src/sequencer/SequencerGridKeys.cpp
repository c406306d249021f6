/*
 * Passes plain arrow keys to the page while one of its child components has the focus. Each focus
 * change moves the key listener from the old component to the new one, so at most one component is
 * watched at a time.
 */
#include "sequencer/SequencerGridKeys.h"

namespace
{
bool isPlainArrow (const juce::KeyPress& key)
{
    // Arrows with a modifier such as shift or ctrl are left to the focused component.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    for (int code : { juce::KeyPress::leftKey, juce::KeyPress::rightKey, juce::KeyPress::upKey, juce::KeyPress::downKey })
        if (key.getKeyCode() == code)
            return true;
    return false;
}

/** Text fields (the pattern name, a value being typed) keep the keys for their caret. */
bool keepsArrowKeys (const juce::Component& focused)
{
    return dynamic_cast<const juce::TextEditor*> (&focused) != nullptr;
}
} // namespace

SequencerGridKeys::SequencerGridKeys (juce::Component& p) : page (p)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

SequencerGridKeys::~SequencerGridKeys()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    stopWatching();
}

void SequencerGridKeys::globalFocusChanged (juce::Component* focused)
{
    if (focused == watched.getComponent())
        return;
    stopWatching();
    // Key listeners hear a key before their component does.
    if (focused != nullptr && page.isParentOf (focused) && ! keepsArrowKeys (*focused))
    {
        watched = focused;
        focused->addKeyListener (this);
    }
}

bool SequencerGridKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Returning false lets the key travel on to the focused component.
    return isPlainArrow (key) && page.keyPressed (key);
}

void SequencerGridKeys::stopWatching()
{
    // Null once the watched component has been deleted, when there is nothing to detach from.
    if (auto* c = watched.getComponent())
        c->removeKeyListener (this);
    watched = nullptr;
}
