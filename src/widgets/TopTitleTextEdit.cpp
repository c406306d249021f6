/*
 * Stacks a caption over a text editor on a filled background, with the height split between the
 * two in resized.
 */
#include "widgets/TopTitleTextEdit.h"

#include "widgets/ThemeColours.h"

TopTitleTextEdit::TopTitleTextEdit (const juce::String& text) : titleText (text)
{
    using namespace Zandorvik;
    title.setText (titleText, juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, greyColour200);
    editor.setColour (juce::TextEditor::backgroundColourId, greyColour800);
    editor.setColour (juce::TextEditor::textColourId, greyColour200);
    title.setSize (200, 30);
    editor.setSize (200, 30);
    addAndMakeVisible (title);
    addAndMakeVisible (editor);
}

TopTitleTextEdit::~TopTitleTextEdit() = default;

void TopTitleTextEdit::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void TopTitleTextEdit::resized()
{
    auto area = getLocalBounds();
    // removeFromTop also shrinks area, so the editor gets the rest: at a height of 61, 30 for the
    // title and 31 below.
    title.setBounds (area.removeFromTop (getHeight() / 2));
    editor.setBounds (area);
}
