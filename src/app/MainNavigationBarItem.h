#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One entry of the navigation bar: selection indicator, icon button and caption. A click
    anywhere on the entry but the indicator clicks its button. */
class MainNavigationBarItem : public juce::Component
{
public:
    MainNavigationBarItem();
    ~MainNavigationBarItem() override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::FlexBox flexBox;
    /** Its component id tells the owner which entry was clicked. */
    juce::DrawableButton button { {}, juce::DrawableButton::ImageFitted };
    juce::Label caption;
    juce::String name;
    juce::Label indicator;
    /** What a click on the entry outside its button does: the bar tells the button's listener, at once. */
    std::function<void()> onChosen;
    /** The tint, painted at alpha 0x40. */
    juce::Colour backgroundColour;
    bool selected = false;
    bool collapsed = false;

private:
    juce::Colour restingColour() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainNavigationBarItem)
};
