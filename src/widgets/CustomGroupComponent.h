#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/Line.h"

/** A titled frame around a group of rows, optionally foldable; the compact variant
    shows only its title. The owner folds the rows itself in onToggle and keeps
    expanded and the fold button's text ("-" expanded, "+" folded) in step. */
class CustomGroupComponent : public juce::Component
{
public:
    CustomGroupComponent (const juce::String& title, bool compact);
    ~CustomGroupComponent() override;

    /** Gives a framed group a fold button that runs the action; a compact group gets none. */
    void configureAsCollapsibleGroup (std::function<void()> foldAction);

    /** Shown again on every repaint. */
    juce::String title;
    juce::Colour outlineColour;
    juce::Colour fillColour;
    float cornerSize = 8.0f;
    float outlineThickness = 1.0f;
    bool expanded = true;

    juce::TextButton* getFoldButton() const noexcept { return foldButton.get(); }
    juce::Label* getTitleLabel() const noexcept { return titleLabel.get(); }
    Line* getUnderline() const noexcept { return underline.get(); }
    bool isCompact() const noexcept { return compact; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<Line> underline;
    juce::Font titleFont;
    juce::Colour titleColour;
    bool compact;
    juce::Justification titleJustification { juce::Justification::centredLeft };
    std::function<void()> onToggle;
    std::unique_ptr<juce::TextButton> foldButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomGroupComponent)
};
