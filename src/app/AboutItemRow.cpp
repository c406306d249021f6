/*
 * Builds one hoverable row from two flex boxes nested in a third. The constructor fills the left
 * and right boxes once, and resized() wraps them in the outer box again for the current width. The
 * row kind is read in the constructor only, so changing it later does not swap the right-hand
 * component. The mouse handlers store a background colour and ask for a repaint, and paint() fills
 * with whatever colour is stored. AboutPanel overwrites the texts set here through the public
 * labels.
 */
#include "app/AboutItemRow.h"

#include "widgets/ThemeColours.h"

AboutItemRow::AboutItemRow (int rowKind) : kind (rowKind), backgroundColour (Zandorvik::greyColour800)
{
    using FB = juce::FlexBox;
    rowLayout.flexDirection = FB::Direction::row;
    rowLayout.flexWrap = FB::Wrap::noWrap;
    rowLayout.alignContent = FB::AlignContent::center;
    rowLayout.alignItems = FB::AlignItems::stretch;
    rowLayout.justifyContent = FB::JustifyContent::spaceBetween;
    for (auto* side : { &leftLayout, &rightLayout })
    {
        side->flexDirection = FB::Direction::row;
        side->alignContent = FB::AlignContent::center;
        side->alignItems = FB::AlignItems::stretch;
    }
    leftLayout.justifyContent = FB::JustifyContent::flexStart;
    rightLayout.justifyContent = FB::JustifyContent::flexEnd;

    leftLabel.setText ("version:", juce::dontSendNotification);
    leftLabel.setColour (juce::Label::textColourId, Zandorvik::greyColour200);
    leftLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (leftLabel);
    // Margins run top, right, bottom, left: the caption keeps 10 pixels free on its left, the
    // right-hand item 10 on its right.
    leftLayout.items.add (juce::FlexItem (leftLabel).withMinWidth (200.0f).withMinHeight (30.0f)
                              .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, 10.0f)));

    // Only one of the two right-hand components becomes a child. For a button row rightLabel still
    // exists and accepts text, but is never shown.
    if (kind == 0)
    {
        rightLabel.setText ("3.1.4", juce::dontSendNotification);
        rightLabel.setColour (juce::Label::textColourId, Zandorvik::greyColour200);
        rightLabel.setJustificationType (juce::Justification::centredRight);
        addAndMakeVisible (rightLabel);
        rightLayout.items.add (juce::FlexItem (rightLabel).withMinWidth (200.0f).withMinHeight (30.0f)
                                   .withMargin (juce::FlexItem::Margin (0.0f, 10.0f, 0.0f, 0.0f)));
    }
    else
    {
        actionButton.setSize (100, 30);
        actionButton.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
        actionButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour800);
        actionButton.setButtonText ("Check");
        addAndMakeVisible (actionButton);
        rightLayout.items.add (juce::FlexItem (actionButton).withMinWidth (160.0f).withMinHeight (30.0f)
                                   .withMargin (juce::FlexItem::Margin (0.0f, 10.0f, 0.0f, 0.0f))
                                   .withAlignSelf (juce::FlexItem::AlignSelf::center));
    }
}

AboutItemRow::~AboutItemRow() = default;

void AboutItemRow::mouseEnter (const juce::MouseEvent&)
{
    backgroundColour = Zandorvik::greyColour700;
    repaint();
}

void AboutItemRow::mouseExit (const juce::MouseEvent&)
{
    backgroundColour = Zandorvik::greyColour800;
    repaint();
}

void AboutItemRow::paint (juce::Graphics& g)
{
    g.setColour (backgroundColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
}

void AboutItemRow::resized()
{
    const float half = (float) (getWidth() - 20) / 2.0f;
    // The outer box is rebuilt on every resize; without the clear, each call would add two more
    // items. The nested boxes are held by reference and keep their own items from the constructor.
    rowLayout.items.clear();
    rowLayout.items.add (juce::FlexItem (leftLayout).withMinWidth (half).withMinHeight (40.0f));
    rowLayout.items.add (juce::FlexItem (rightLayout).withMinWidth (half).withMinHeight (40.0f));
    // The area is inset by 10 pixels on each side and clamped, so a row under 20 pixels wide lays
    // out in an empty area. A 760 pixel row gives each half 370.
    rowLayout.performLayout (juce::Rectangle<int> (10, 0, juce::jmax (getWidth() - 20, 0), juce::jmax (getHeight(), 0)));
}
