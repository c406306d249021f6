#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/WindowSizeHints.h"

/** A message box laid out by the application's look: its text runs over the box's whole
    width (no icon column is kept free, since no icon is drawn) and its buttons sit right
    below the text.

    When it closes it repaints the windows it covered, so no picture of it stays behind.
*/
class MessageBoxWindow : public juce::AlertWindow
{
public:
    MessageBoxWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
                      juce::Component* associatedComponent);
    ~MessageBoxWindow() override;

    /** Adds one to three buttons with the framework's keys and result codes: a single button
        answers Return and Escape; of two, the first answers Return and the second Escape. */
    void addButtons (const juce::StringArray& texts);

    /** Sizes the box to its text and buttons, keeping its centre, and places the buttons. */
    void layOut();

    const juce::TextLayout& getTextLayout() const noexcept { return textLayout; }
    juce::Rectangle<int> getTextBounds() const noexcept { return textBounds; }

    static constexpr int margin = 20, buttonGap = 16, buttonSpacing = 16;
    static constexpr int minimumWidth = 360, maximumWidth = 560;

    /** Repaints the parts of the desktop's other windows that lie under this screen area. */
    static void repaintWindowsUnder (juce::Rectangle<int> screenArea, const juce::Component* except);

    void lookAndFeelChanged() override;
    void visibilityChanged() override;

private:
    juce::AttributedString buildText();
    void repaintCovered();

    juce::String messageText;
    juce::TextLayout textLayout;
    juce::Rectangle<int> textBounds;
    bool shown = false;
    WindowSizeHints sizeHints { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageBoxWindow)
};
