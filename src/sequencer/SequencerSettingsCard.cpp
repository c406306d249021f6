/*
 * Builds a titled card whose rows are added one by one and placed only when finalize runs, so
 * finalize has to be called again after rows or width change. The card does not act on a collapse
 * click itself but hands it to onToggle.
 */
#include "sequencer/SequencerSettingsCard.h"

#include "widgets/ThemeColours.h"

SequencerSettingsCard::SequencerSettingsCard (const juce::String& title)
{
    setComponentID (title);
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (13.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, Zandorvik::themeColour600);
    titleLabel.setBorderSize ({});
    addAndMakeVisible (titleLabel);
    collapseButton.onClick = [this]
    {
        if (onToggle)
            onToggle();
    };
    addAndMakeVisible (collapseButton);
}

void SequencerSettingsCard::addRow (juce::Component* row)
{
    rows.add (row);
    addAndMakeVisible (row);
}

void SequencerSettingsCard::finalize (int width)
{
    titleLabel.setBounds (padding, padding, width - 2 * padding - 22, titleHeight);
    collapseButton.setBounds (width - padding - buttonSize, padding - 2, buttonSize, buttonSize);
    // The first row starts at 6 + 14 + 4 = 24. Two rows move y to 100, and the height becomes 106.
    int y = padding + titleHeight + 4;
    for (auto* row : rows)
    {
        row->setBounds (padding, y, width - 2 * padding, rowHeight);
        y += rowPitch;
    }
    height = y + padding;
    setSize (width, height);
}

void SequencerSettingsCard::paint (juce::Graphics& g)
{
    g.setColour (Zandorvik::greyColour800);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
}
