/*
 * Lays out an alert box from its text and buttons, and repaints what lay behind it once it goes.
 * Adding buttons or changing the look runs the layout, which reads the button sizes, breaks the
 * text into lines and stores the result for the look to draw. Hiding or destroying the box
 * repaints the windows beneath it, and a flag keeps that to once per showing.
 */
#include "widgets/MessageBoxWindow.h"

namespace
{
juce::Array<juce::TextButton*> textButtonsOf (juce::Component& box)
{
    juce::Array<juce::TextButton*> buttons;
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.add (button);
    return buttons;
}

// An empty text gives key code 0, which is not a valid key press.
juce::KeyPress initialOf (const juce::String& text)
{
    return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (text[0]), 0, 0);
}
} // namespace

MessageBoxWindow::MessageBoxWindow (const juce::String& title, const juce::String& message,
                                    juce::MessageBoxIconType icon, juce::Component* associated)
    : juce::AlertWindow (title, message, icon, associated),
      messageText (message.substring (0, 2048)) // as much as the framework keeps
{
}

// Done here because the base destructors have not yet taken the box off the desktop, so its screen
// bounds can still be read.
MessageBoxWindow::~MessageBoxWindow()
{
    repaintCovered();
}

void MessageBoxWindow::addButtons (const juce::StringArray& texts)
{
    // The framework's result codes: the last button 0, the others 1, 2, ...
    const juce::KeyPress returnKey (juce::KeyPress::returnKey), escapeKey (juce::KeyPress::escapeKey);
    // With a single text, index 1 is out of range and reads as an empty string, so no size check
    // is needed. When two captions share an initial, as "Save" and "Skip" do, the first button
    // keeps the key.
    auto secondInitial = initialOf (texts[1]);
    if (secondInitial == initialOf (texts[0]))
        secondInitial = {};

    switch (texts.size())
    {
        case 1:
            addButton (texts[0], 0, escapeKey, returnKey);
            break;
        case 2:
            addButton (texts[0], 1, returnKey, initialOf (texts[0]));
            addButton (texts[1], 0, escapeKey, secondInitial);
            break;
        case 3:
            addButton (texts[0], 1, initialOf (texts[0]));
            addButton (texts[1], 2, secondInitial);
            addButton (texts[2], 0, escapeKey);
            break;
        default:
            break;
    }
    layOut();
}

juce::AttributedString MessageBoxWindow::buildText()
{
    auto& look = getLookAndFeel();
    juce::AttributedString content;
    content.append (getName(), look.getAlertWindowTitleFont());
    if (messageText.isNotEmpty())
        content.append ("\n\n" + messageText, look.getAlertWindowMessageFont());
    content.setColour (findColour (textColourId));
    content.setJustification (juce::Justification::topLeft);
    return content;
}

void MessageBoxWindow::layOut()
{
    const auto boxButtons = textButtonsOf (*this);
    // Starting one spacing below zero leaves gaps only between buttons: two of width 100 give -16
    // + 116 + 116 = 216.
    int buttonsWidth = -buttonSpacing, buttonHeight = 0;
    for (auto* button : boxButtons)
    {
        buttonsWidth += button->getWidth() + buttonSpacing;
        buttonHeight = juce::jmax (buttonHeight, button->getHeight());
    }

    // A parent 1000 wide gives 700, cut to 560; one 400 wide gives 280, raised to 360. The result
    // is never below minimumWidth, which the jlimit below relies on.
    const int widest = juce::jmax (minimumWidth, juce::jmin (maximumWidth, (int) ((float) getParentWidth() * 0.7f)));
    const auto content = buildText();

    // Balanced lines decide the width; the text then fills that width.
    juce::TextLayout balanced;
    balanced.createLayoutWithBalancedLineLengths (content, (float) (widest - 2 * margin));
    const int contentWidth = juce::jmax ((int) std::ceil (balanced.getWidth()), buttonsWidth);
    const int width = juce::jlimit (minimumWidth, widest, contentWidth + 2 * margin);

    textLayout.createLayout (content, (float) (width - 2 * margin));
    textBounds = { margin, margin, width - 2 * margin, (int) std::ceil (textLayout.getHeight()) };

    const int buttonTop = textBounds.getBottom() + (boxButtons.isEmpty() ? 0 : buttonGap);
    const int height = buttonTop + buttonHeight + margin;

    setBounds (getBounds().withSizeKeepingCentre (width, height));

    int x = (width - buttonsWidth) / 2;
    for (auto* button : boxButtons)
    {
        button->setTopLeftPosition (x, buttonTop);
        x += button->getWidth() + buttonSpacing;
    }
    repaint();
}

// The text's fonts, its colour and so its line breaks come from the look, so the stored layout
// must be rebuilt.
void MessageBoxWindow::lookAndFeelChanged()
{
    juce::AlertWindow::lookAndFeelChanged();
    layOut();
}

//==============================================================================
void MessageBoxWindow::visibilityChanged()
{
    juce::AlertWindow::visibilityChanged();
    if (isVisible())
        shown = true;
    else
        repaintCovered();
}

void MessageBoxWindow::repaintCovered()
{
    // Some systems leave the box's picture on the windows below until they repaint themselves.
    if (! shown || ! isOnDesktop())
        return;
    // Cleared first, so destroying a box that was already hidden does not repaint again.
    shown = false;
    repaintWindowsUnder (getScreenBounds(), this);
}

void MessageBoxWindow::repaintWindowsUnder (juce::Rectangle<int> screenArea, const juce::Component* except)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);
        if (window == nullptr || window == except || ! window->isShowing())
            continue;
        // Both rectangles are in screen coordinates here; the null source in getLocalArea stands
        // for the screen.
        const auto covered = window->getScreenBounds().getIntersection (screenArea);
        if (! covered.isEmpty())
            window->repaint (window->getLocalArea (nullptr, covered));
    }
}
