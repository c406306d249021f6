/*
 * Builds the title label, underline and fold button as owned children, each of which can be null,
 * so later code tests the pointers before use. The constructor and configureAsCollapsibleGroup()
 * create them, resized() places them, and paint() draws the frame beneath them. Folding itself
 * stays outside: the button only runs the stored action.
 */
#include "widgets/CustomGroupComponent.h"

#include "widgets/ThemeColours.h"

using namespace Zandorvik;

// titleColour is picked from the parameter isCompact, because the member compact is declared after
// it and not yet set at that point.
CustomGroupComponent::CustomGroupComponent (const juce::String& groupTitle, bool isCompact)
    : title (groupTitle),
      outlineColour (juce::Colours::grey),
      fillColour (juce::Colours::transparentWhite),
      titleFont (18.0f, juce::Font::bold),
      titleColour (isCompact ? greyColour700 : themeColour800),
      compact (isCompact)
{
    setOpaque (false);
    // Clicks on the group itself fall through, while its children, such as the fold button, still
    // get theirs.
    setInterceptsMouseClicks (false, true);

    if (title.isEmpty())
    {
        // A compact group without a title gets no label, so getTitleLabel() returns null for it.
        if (compact)
            return;
        title = "Other";
    }

    titleLabel = std::make_unique<juce::Label> (juce::String(), title);
    titleLabel->setFont (titleFont);
    titleLabel->setColour (juce::Label::textColourId, titleColour);
    titleLabel->setJustificationType (titleJustification);
    titleLabel->setBounds (compact ? juce::Rectangle<int> (10, 0, 300, 30) : juce::Rectangle<int> (20, 10, 300, 30));
    addAndMakeVisible (*titleLabel);

    if (! compact)
    {
        underline = std::make_unique<Line>();
        underline->setColour (Line::lineColourId, themeColour800);
        underline->setBounds (10, 0, getWidth(), 1);
        addAndMakeVisible (*underline);
    }
}

CustomGroupComponent::~CustomGroupComponent()
{
    foldButton.reset();
    titleLabel.reset();
    underline.reset();
}

void CustomGroupComponent::configureAsCollapsibleGroup (std::function<void()> foldAction)
{
    if (compact)
        return;

    onToggle = std::move (foldAction);
    foldButton = std::make_unique<juce::TextButton>();
    foldButton->setTooltip ("Fold / unfold group");
    foldButton->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentWhite);
    foldButton->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentWhite);
    foldButton->setColour (juce::TextButton::textColourOffId, titleColour);
    foldButton->setColour (juce::TextButton::textColourOnId, titleColour);
    foldButton->onClick = [this] { if (onToggle) onToggle(); };
    addAndMakeVisible (*foldButton);

    expanded = true;
    foldButton->setButtonText ("-");
    repaint();
    // The size has not changed, so the layout is run by hand to place the button and shorten the
    // label: at a width of 400 it shrinks from 364 to 332 px and ends at 352, before the button at
    // 360.
    resized();
}

void CustomGroupComponent::paint (juce::Graphics& g)
{
    if (! compact)
    {
        const juce::Rectangle<float> frame { 11.0f, 11.0f, (float) juce::jmax (0, getWidth() - 22),
                                             (float) juce::jmax (0, getHeight() - 22) };
        g.setColour (fillColour);
        g.fillRoundedRectangle (frame, cornerSize);
        g.setColour (outlineColour);
        g.drawRoundedRectangle (frame, cornerSize, outlineThickness);
    }

    // title is a public field without a setter, so a new value reaches the label here.
    if (titleLabel != nullptr)
        titleLabel->setText (title, juce::dontSendNotification);
}

void CustomGroupComponent::resized()
{
    const int w = getWidth();
    if (foldButton != nullptr)
        foldButton->setBounds (w - 40, 17, 20, 20);

    if (titleLabel != nullptr)
    {
        if (compact)
            titleLabel->setBounds (10, 0, juce::jmax (w, 60) - 20, 30);
        else
            titleLabel->setBounds (20, 10, juce::jmax (40, w - (foldButton != nullptr ? 68 : 36)), 30);
    }

    if (underline != nullptr)
        underline->setBounds (20, 40, juce::jmax (w, 40) - 40, 1);

    repaint();
}
