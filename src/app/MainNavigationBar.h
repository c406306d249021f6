#pragma once

#include <array>

#include "app/FunctionPage.h"
#include "app/MainNavigationBarItem.h"

/** The navigation column of the device window: one entry per function of the device, then
    About and Back. It marks the entry of the page on show and can collapse to icons; the
    owner switches pages on the component ids of the entry buttons. */
class MainNavigationBar : public juce::Component
{
public:
    static constexpr size_t entryCount = FunctionPage::count;

    /** Builds the entries of the functions of the current device, in the page table's order. */
    MainNavigationBar();
    ~MainNavigationBar() override;

    /** Selects the present entry whose button has this component id, and no other. */
    void resetAllButtons (juce::String id);
    void setCollapsed (bool shouldCollapse);
    /** Adds the listener to the button of every present entry. */
    void setButtonListener (juce::Button::Listener* listener);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The present entries, in display order. */
    juce::Array<MainNavigationBarItem*> items;

private:
    juce::Button::Listener* buttonListener = nullptr;
    juce::FlexBox flexBox;
    std::array<MainNavigationBarItem, entryCount> entries;
    bool collapsed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainNavigationBar)
};
