/*
 * Stacks a caption over a drop-down list, colouring both once in the constructor and sharing the
 * height between them in resized.
 */
#include "widgets/TopTitleComboBox.h"

#include "widgets/FieldLabelText.h"
#include "widgets/ThemeColours.h"

TopTitleComboBox::TopTitleComboBox (const juce::String& titleText)
{
    using namespace Zandorvik;
    title.setText (fieldLabelText (titleText), juce::dontSendNotification);
    title.setColour (juce::Label::textColourId, greyColour200);
    comboBox.setColour (juce::ComboBox::textColourId, greyColour200);
    comboBox.setColour (juce::ComboBox::backgroundColourId, greyColour800);
    comboBox.setColour (juce::ComboBox::arrowColourId, themeColour800);
    comboBox.setColour (juce::ComboBox::buttonColourId, greyColour700);
    comboBox.setColour (juce::ComboBox::outlineColourId, greyColour700);
    comboBox.setColour (juce::ComboBox::focusedOutlineColourId, greyColour500);
    // These sizes last until resized first runs, which replaces both.
    title.setSize (200, 30);
    comboBox.setSize (200, 30);
    addAndMakeVisible (title);
    addAndMakeVisible (comboBox);
}

TopTitleComboBox::~TopTitleComboBox() = default;

void TopTitleComboBox::resized()
{
    auto area = getLocalBounds();
    // Integer halving leaves an odd pixel to the list: at a height of 61 the title gets 30 and the
    // list 31.
    title.setBounds (area.removeFromTop (getHeight() / 2));
    comboBox.setBounds (area);
}
