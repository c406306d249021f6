/*
 * Stateless helpers that controls use to lay out, colour and track their child components. The two
 * listener functions form a pair that walks the control's direct children, so a child removed
 * between the calls keeps its listener.
 */
#include "widgets/WidgetParts.h"

#include "widgets/ThemeColours.h"

namespace WidgetParts
{
juce::FlexItem item (juce::Component& component, float minWidth, float minHeight,
                     float left, float right, float top, float bottom)
{
    // The item never grows beyond its preferred size but may shrink to its minimum. The margin's
    // constructor takes top, right, bottom, left, unlike this function's parameters.
    return juce::FlexItem (component)
        .withMinWidth (minWidth)
        .withMinHeight (minHeight)
        .withFlex (0.0f, 1.0f)
        .withMargin ({ top, right, bottom, left });
}

void styleNumberEditor (juce::TextEditor& editor, juce::Colour outline)
{
    using namespace Zandorvik;
    editor.setMultiLine (false);
    editor.setColour (juce::TextEditor::textColourId, greyColour200);
    editor.setColour (juce::TextEditor::highlightedTextColourId, greyColour100);
    editor.setColour (juce::TextEditor::shadowColourId, greyColour900);
    editor.setColour (juce::TextEditor::backgroundColourId, greyColour800);
    editor.setColour (juce::TextEditor::outlineColourId, outline);
    editor.setJustification (juce::Justification::centred);
}

void listenToChildren (juce::Component& control)
{
    // Nested too: a combo box's text label, for one, takes the pointer from its box.
    for (auto* child : control.getChildren())
        child->addMouseListener (&control, true);
}

void stopListeningToChildren (juce::Component& control)
{
    for (auto* child : control.getChildren())
        child->removeMouseListener (&control);
}

bool pointerStillOver (juce::Component& control, const juce::MouseEvent& event)
{
    // A listener on children gets events positioned relative to the child, so the position is
    // converted first. Leaving the control for its own child also arrives as an exit, which this
    // tells apart from really leaving.
    return control.getLocalBounds().toFloat().contains (event.getEventRelativeTo (&control).position);
}
} // namespace WidgetParts
