/*
 * Runs an integer field with a button on either side, optionally after a caption. Button clicks go
 * through step and Return through confirmTypedNumber; both update value, rewrite the text with
 * showValue and then notify the listeners, while setValue stops after the rewrite. The row is one
 * flex layout nested in another, filled once in the constructor and run again by resized.
 */
#include "widgets/ValueBox.h"

#include "widgets/FieldLabelText.h"
#include "widgets/NumericInputFilter.h"
#include "widgets/ThemeColours.h"
#include "widgets/TypedNumber.h"
#include "widgets/WidgetParts.h"

using namespace Zandorvik;

ValueBox::ValueBox (juce::String title, int minimum, int maximum)
    : minValue (minimum),
      maxValue (maximum),
      arrowLookAndFeel (std::make_unique<ArrowLookAndFeel>()),
      backgroundColour (greyColour800)
{
    setSize (100, 30);
    setComponentID (title);
    layout.flexDirection = juce::FlexBox::Direction::row;
    layout.flexWrap = juce::FlexBox::Wrap::noWrap;
    layout.alignContent = juce::FlexBox::AlignContent::center;
    layout.alignItems = juce::FlexBox::AlignItems::stretch;
    layout.justifyContent = juce::FlexBox::JustifyContent::center;

    plusButton = std::make_unique<juce::TextButton>();
    arrowLookAndFeel->attachTo (*plusButton, ">", "+");
    addAndMakeVisible (*plusButton);

    minusButton = std::make_unique<juce::TextButton>();
    arrowLookAndFeel->attachTo (*minusButton, "<", "-");
    addAndMakeVisible (*minusButton);

    valueEditor = std::make_unique<juce::TextEditor>();
    WidgetParts::styleNumberEditor (*valueEditor, juce::Colours::transparentBlack);
    valueEditor->setComponentID ("value_text");
    addAndMakeVisible (*valueEditor);

    const bool titled = title.isNotEmpty();
    if (titled)
    {
        titleLabel = std::make_unique<juce::Label> (juce::String(), fieldLabelText (title));
        titleLabel->setColour (juce::Label::textColourId, greyColour400);
        titleLabel->setJustificationType (juce::Justification::centredRight);
        addAndMakeVisible (*titleLabel);
        setSize (200, 30);
        layout.justifyContent = juce::FlexBox::JustifyContent::spaceBetween;
        layout.items.add (WidgetParts::item (*titleLabel, 120, 30));
    }

    valueLayout.flexDirection = juce::FlexBox::Direction::row;
    valueLayout.flexWrap = juce::FlexBox::Wrap::noWrap;
    valueLayout.alignContent = juce::FlexBox::AlignContent::center;
    valueLayout.alignItems = juce::FlexBox::AlignItems::stretch;
    valueLayout.justifyContent = titled ? juce::FlexBox::JustifyContent::center
                                        : juce::FlexBox::JustifyContent::flexStart;
    // With a title the buttons and the number keep fixed minimum widths, 20 + 26 + 20 = 66 pixels.
    // Without one all three may grow with the box, the number up to 28.
    if (titled)
    {
        valueLayout.items.add (WidgetParts::item (*minusButton, 20, 20));
        valueLayout.items.add (WidgetParts::item (*valueEditor, 26, 30).withMaxWidth (26));
        valueLayout.items.add (WidgetParts::item (*plusButton, 20, 20));
        // The flex item refers to valueLayout instead of copying it, which is why valueLayout is a
        // member and not a local.
        layout.items.add (juce::FlexItem (valueLayout).withMinWidth (100).withMinHeight (20).withFlex (0, 1));
    }
    else
    {
        valueLayout.items.add (WidgetParts::item (*minusButton, 10, 20, 0, 1).withFlex (1, 1));
        valueLayout.items.add (WidgetParts::item (*valueEditor, 20, 30, 1, 1).withMaxWidth (28).withFlex (1, 1));
        valueLayout.items.add (WidgetParts::item (*plusButton, 10, 20, 1, 0).withFlex (1, 1));
        layout.items.add (juce::FlexItem (valueLayout).withMinHeight (20).withFlex (1, 1));
    }

    plusButton->onClick = [this] { step (+1); };
    minusButton->onClick = [this] { step (-1); };
    valueEditor->onReturnKey = [this] { confirmTypedNumber(); };
    // The true hands the filter over to the editor, which deletes it.
    valueEditor->setInputFilter (new NumericInputFilter(), true);

    // The setSize calls above ran resized while layout still had no items, so the children get
    // their places only here. A host that later sets the same size would not trigger it either.
    resized();
    value = minValue;
    showValue();
    WidgetParts::listenToChildren (*this);
}

ValueBox::~ValueBox()
{
    WidgetParts::stopListeningToChildren (*this);
    // Both buttons must drop their look-and-feel before arrowLookAndFeel is destroyed at the end.
    // They exist in every box, so no null check is needed, unlike for titleLabel.
    plusButton->setLookAndFeel (nullptr);
    minusButton->setLookAndFeel (nullptr);
    listeners.clear();
    titleLabel.reset();
    valueEditor.reset();
    plusButton.reset();
    minusButton.reset();
    arrowLookAndFeel.reset();
}

void ValueBox::setValue (int v)
{
    // Assigning the public field alone would leave the old number in the editor; showValue brings
    // the text into line.
    value = v;
    showValue();
}

void ValueBox::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ValueBox::triggerValueChangeEvent()
{
    listeners.call ([this] (Listener& l) { l.valueBoxValueChanged (this); });
}

void ValueBox::step (int direction)
{
    // The limit is tested before adding, so the ends of int cannot overflow. At maxValue a plus
    // step changes nothing, yet the listeners are still called.
    if (direction > 0)
        value = value >= maxValue ? maxValue : value + 1;
    else
        value = value <= minValue ? minValue : value - 1;
    showValue();
    triggerValueChangeEvent();
}

void ValueBox::confirmTypedNumber()
{
    valueEditor->moveKeyboardFocusToSibling (false);
    // Text without a leading number reads as 0 and is then clamped: with a range of 1 to 16, an
    // empty field gives 1 and "40" gives 16.
    value = TypedNumber::confirm (valueEditor->getText(), minValue, maxValue);
    showValue();
    triggerValueChangeEvent();
}

void ValueBox::showValue()
{
    valueEditor->setText (juce::String (value), false);
}

//==============================================================================
void ValueBox::mouseEnter (const juce::MouseEvent&)
{
    setHovered (true);
}

void ValueBox::mouseExit (const juce::MouseEvent& event)
{
    if (! WidgetParts::pointerStillOver (*this, event))
        setHovered (false);
}

void ValueBox::setHovered (bool hovered)
{
    backgroundColour = hovered ? greyColour700 : greyColour800;
    // The true also changes the colour for text inserted later, so a number rewritten by showValue
    // during a hover keeps the highlight.
    valueEditor->applyColourToAllText (hovered ? themeColour800 : greyColour200, true);
    if (titleLabel != nullptr)
        titleLabel->setColour (juce::Label::textColourId, hovered ? themeColour800 : greyColour400);

    for (auto* button : { plusButton.get(), minusButton.get() })
        button->setColour (juce::TextButton::textColourOffId, themeColour800);
    valueEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    repaint();
}

void ValueBox::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ValueBox::resized()
{
    layout.performLayout (getLocalBounds());
}
