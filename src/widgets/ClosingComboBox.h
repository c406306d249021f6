#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A list whose drop-down says when it has closed, with a choice or without one: the pointer's
    moves meanwhile went to the drop-down, so what the list's owner shows for the pointer may need
    a fresh look. */
class ClosingComboBox : public juce::ComboBox,
                        private juce::ComponentListener
{
public:
    ~ClosingComboBox() override;

    /** Called once each time the drop-down has gone, before a choice reaches the listeners. */
    std::function<void()> onPopupClosed;

    void showPopup() override;

private:
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void closed();
    void stopWatching();

    juce::Component::SafePointer<juce::Component> menu;
};
