#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Hands the arrow keys without modifiers to a sequencer page from whatever inside it holds the
    keyboard focus: after a click on a step, a list or a button they still move the grid as they
    do with the page focused, rather than scrolling the part under the pointer or changing a list.
    A text editor keeps them for its caret. */
class SequencerGridKeys : private juce::FocusChangeListener,
                          private juce::KeyListener
{
public:
    /** The page takes the keys in its keyPressed; it outlives this object. */
    explicit SequencerGridKeys (juce::Component& page);
    ~SequencerGridKeys() override;

private:
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void stopWatching();

    juce::Component& page;
    /** The focused component inside the page whose keys go to the page first. */
    juce::Component::SafePointer<juce::Component> watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerGridKeys)
};
