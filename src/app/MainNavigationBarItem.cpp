/*
 * Lays out and tints one navigation entry and turns clicks on it into a choice. The selected and
 * collapsed flags are plain public members, so a change to them shows only after resized() has
 * run, which both picks the colours and rebuilds the flex items. The background tint is separate
 * state: mouseEnter() and mouseExit() choose it and paint() fills with it.
 */
#include "app/MainNavigationBarItem.h"

#include "widgets/ThemeColours.h"

MainNavigationBarItem::MainNavigationBarItem() : backgroundColour (Zandorvik::greyColour900)
{
    indicator.setColour (juce::Label::backgroundColourId, Zandorvik::themeColour800);
    addAndMakeVisible (indicator);

    button.setEdgeIndent (10);
    addAndMakeVisible (button);

    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setColour (juce::Label::textColourId, Zandorvik::greyColour400);
    caption.setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    // With clicks passing through the caption, mouse events over the text reach the entry itself,
    // so its hover tint and mouseUp() work there too.
    caption.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (caption);

    flexBox.flexDirection = juce::FlexBox::Direction::row;
    flexBox.flexWrap = juce::FlexBox::Wrap::noWrap;
    flexBox.alignContent = juce::FlexBox::AlignContent::center;
    flexBox.alignItems = juce::FlexBox::AlignItems::stretch;
    flexBox.justifyContent = juce::FlexBox::JustifyContent::center;
    flexBox.items.add (juce::FlexItem (indicator).withMinWidth (5.0f).withMinHeight (30.0f));
    flexBox.items.add (juce::FlexItem (button).withMinWidth (40.0f).withMinHeight (40.0f));
    flexBox.items.add (juce::FlexItem (caption).withMinWidth (80.0f).withMaxHeight (20.0f));
    flexBox.performLayout (getLocalBounds());
}

MainNavigationBarItem::~MainNavigationBarItem() = default;

juce::Colour MainNavigationBarItem::restingColour() const
{
    return selected ? Zandorvik::themeColour800 : Zandorvik::greyColour900;
}

void MainNavigationBarItem::resized()
{
    indicator.setColour (juce::Label::backgroundColourId, selected ? Zandorvik::themeColour800 : juce::Colours::transparentWhite);
    caption.setColour (juce::Label::textColourId, selected ? Zandorvik::themeColour800 : Zandorvik::greyColour400);

    const auto height = (float) getHeight();
    flexBox.items.clear();
    flexBox.items.add (juce::FlexItem (indicator).withMinWidth (5.0f).withMinHeight (30.0f));
    auto buttonItem = juce::FlexItem (button).withMinWidth (40.0f).withMinHeight (height);
    if (collapsed)
        buttonItem = buttonItem.withMaxWidth (40.0f);
    flexBox.items.add (buttonItem);
    // At an entry width of 180 the minimum widths are 5 + 40 + 130 = 175, which leaves 5 pixels
    // spare. A collapsed entry adds no caption item, so the layout leaves the caption's bounds
    // alone.
    if (! collapsed)
        flexBox.items.add (juce::FlexItem (caption)
                               .withMinWidth ((float) getWidth() - 50.0f)
                               .withMaxHeight (20.0f)
                               .withMargin (juce::FlexItem::Margin (10.0f, 0.0f, 0.0f, 0.0f)));
    flexBox.performLayout (getLocalBounds());
}

void MainNavigationBarItem::paint (juce::Graphics& g)
{
    button.setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentWhite);
    // The cast selects the 8-bit overload of withAlpha(); a plain int would be ambiguous between
    // that and the float one.
    g.fillAll (backgroundColour.withAlpha ((juce::uint8) 0x40));
}

void MainNavigationBarItem::mouseEnter (const juce::MouseEvent&)
{
    backgroundColour = selected ? Zandorvik::themeColour800 : Zandorvik::greyColour500;
    repaint();
}

void MainNavigationBarItem::mouseExit (const juce::MouseEvent&)
{
    // The selection is read again here, so one made while the pointer was over the entry shows in
    // the tint once the pointer leaves.
    backgroundColour = restingColour();
    repaint();
}

void MainNavigationBarItem::mouseUp (const juce::MouseEvent&)
{
    // Not a posted click: a later choice of page must not be undone by it.
    if (onChosen)
        onChosen();
}
