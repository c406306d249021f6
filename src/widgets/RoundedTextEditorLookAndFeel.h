#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A text editor outline with rounded corners: 2 pixels in the focused-outline colour while the
    editor can be typed into and has the focus, else 1 pixel in the outline colour. */
class RoundedTextEditorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
};
