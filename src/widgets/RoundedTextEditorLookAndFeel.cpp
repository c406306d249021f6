/*
 * Draws nothing around a disabled editor; otherwise focus and the read-only state choose both
 * colour and thickness.
 */
#include "widgets/RoundedTextEditorLookAndFeel.h"

void RoundedTextEditorLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.isEnabled())
        return;
    // The argument true also counts focus held by a child component.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 8.0f, focused ? 2.0f : 1.0f);
}
