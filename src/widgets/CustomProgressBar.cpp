/*
 * Ties all activity of the overlay to its visibility: visibilityChanged() shows or hides the bar
 * and starts or stops the poll, and timerCallback() carries a changed status text into its label.
 * The bar reads the owner's progress value itself, through the reference given to the constructor.
 * The status function is called unchecked, so the owner must pass one that can be called.
 */
#include "widgets/CustomProgressBar.h"

#include "widgets/ThemeColours.h"

using namespace Zandorvik;

CustomProgressBar::CustomProgressBar (double& progress, std::function<juce::String()> status)
    : statusText (std::move (status))
{
    setColour (backgroundColourId, greyColour900.withAlpha ((juce::uint8) 0xF2));
    shadow.setShadowProperties (juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x33), 10, {}));

    progressBar = std::make_unique<juce::ProgressBar> (progress);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, greyColour700);
    progressBar->setColour (juce::ProgressBar::foregroundColourId, themeColour600);
    addChildComponent (*progressBar); // shown with the overlay: its own timer runs only then

    titleLabel = std::make_unique<juce::Label>();
    titleLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    titleLabel->setColour (juce::Label::textColourId, greyColour200);
    titleLabel->setText ("Please wait...", juce::dontSendNotification);
    titleLabel->setFont (juce::Font (60.0f));
    addAndMakeVisible (*titleLabel);

    statusLabel = std::make_unique<juce::Label>();
    statusLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentWhite);
    statusLabel->setColour (juce::Label::textColourId, greyColour400);
    statusLabel->setJustificationType (juce::Justification::centred);
    statusLabel->setFont (juce::Font (16.0f));
    addAndMakeVisible (*statusLabel);
}

CustomProgressBar::~CustomProgressBar()
{
    // The poll ends before the labels go, since timerCallback() writes to statusLabel.
    stopTimer();
    titleLabel.reset();
    statusLabel.reset();
    progressBar.reset();
}

void CustomProgressBar::mouseDoubleClick (const juce::MouseEvent&)
{
}

void CustomProgressBar::visibilityChanged()
{
    const bool shown = isVisible();
    progressBar->setVisible (shown);
    if (! shown)
        return stopTimer();

    timerCallback(); // the text as it is now, not a tenth of a second later
    startTimerHz (10);
}

void CustomProgressBar::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));
}

void CustomProgressBar::resized()
{
    const int w = getWidth(), h = getHeight();
    setComponentEffect (juce::jmin (w, h) >= 4 ? &shadow : nullptr);
    // At 800 by 600 the bar spans 30 to 770 across and 285 to 315 down, and the status line starts
    // at 323.
    progressBar->setBounds (30, h / 2 - 15, w - 60, 30);
    titleLabel->setBounds (w / 2 - 150, 30, 300, 120);
    statusLabel->setBounds (30, progressBar->getBottom() + 8, w - 60, 20);
}

void CustomProgressBar::timerCallback()
{
    const auto status = statusText();
    // An unchanged text leaves the label alone, which spares a repaint on most polls of a steady
    // status.
    if (status == lastStatus)
        return;

    lastStatus = status;
    statusLabel->setText (status, juce::dontSendNotification);
    // An empty status hides the line, and the next text that is not empty brings it back.
    statusLabel->setVisible (status.isNotEmpty());
}
