#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Settings" panel that slides in over the welcome page: a title, a close button and a
    scrolling column of items that the panel does not own. */
class WelcomeSidePanel : public juce::Component
{
public:
    static constexpr int panelWidth = 300;
    static constexpr int headerHeight = 48;

    WelcomeSidePanel();
    ~WelcomeSidePanel() override;

    /** Called by the close button and by Escape. */
    std::function<void()> onClose;

    /** Appends an item of the given height to the column. */
    void addItem (juce::Component& item, int height);

    void resized() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    juce::Label titleLabel;
    juce::DrawableButton closeButton { "closeSidePanel", juce::DrawableButton::ImageOnButtonBackground };
    juce::Viewport viewport;
    juce::Component itemColumn;

private:
    struct Item
    {
        juce::Component* component;
        int height;
    };

    void layoutColumn();

    juce::Array<Item> items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WelcomeSidePanel)
};
