#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ArrowButtonLookAndFeel.h"

/** An integer field with an optional title and "<" / ">" step buttons.

    The steps and a number confirmed with Return keep the value within
    [minValue, maxValue] and notify the listeners; setValue never does.
*/
class ValueBox : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void valueBoxValueChanged (ValueBox* box) = 0;
    };

    using ArrowLookAndFeel = ArrowButtonLookAndFeel;

    /** 100 x 30 without a title, 200 x 30 with one; the component ID becomes the title. */
    ValueBox (juce::String title, int minimum, int maximum);
    ~ValueBox() override;

    /** Shows v as it is, unclamped, and notifies nobody. */
    void setValue (int v);

    /** Adds a listener once; there is no removal, the host owns the control. */
    void addListener (Listener* listener);
    void triggerValueChangeEvent();

    int value = 0;
    int minValue = 0;
    int maxValue = 0;

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Colour getBackgroundColour() const noexcept { return backgroundColour; }

private:
    void step (int direction);
    void confirmTypedNumber();
    void showValue();
    void setHovered (bool);

    std::unique_ptr<ArrowLookAndFeel> arrowLookAndFeel;
    std::unique_ptr<juce::TextButton> plusButton, minusButton;
    std::unique_ptr<juce::TextEditor> valueEditor;
    std::unique_ptr<juce::Label> titleLabel;
    juce::ListenerList<Listener> listeners;
    juce::FlexBox layout, valueLayout;
    juce::Colour backgroundColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBox)
};
