/*
 * Shows the version beside a button that starts an update check through the shared checker. The
 * checker's broadcasts, not the click itself, bring the button's text and enabled state up to
 * date.
 */
#include "app/AppUpdateRow.h"

#include "app/VoxmaranthApplication.h"
#include "widgets/ThemeColours.h"

AppUpdateRow::AppUpdateRow()
{
    versionLabel.setText ("Version " + VoxmaranthApplication::versionText, juce::dontSendNotification);
    versionLabel.setFont (juce::Font (13.0f, juce::Font::plain));
    versionLabel.setColour (juce::Label::textColourId, Zandorvik::greyColour400);

    updateButton.setColour (juce::TextButton::buttonColourId, Zandorvik::greyColour800);
    updateButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour300);
    updateButton.onClick = [this] { checker->checkNow(); };

    addAndMakeVisible (versionLabel);
    addAndMakeVisible (updateButton);

    // Registering comes before the first state update, which also covers a check that was already
    // running. The destructor must undo it, since the shared checker can outlive this row.
    checker->addChangeListener (this);
    updateButtonState();
}

AppUpdateRow::~AppUpdateRow()
{
    checker->removeChangeListener (this);
}

void AppUpdateRow::updateButtonState()
{
    const bool userCheckRunning = checker->checkRunning && ! checker->silentCheck;
    const juce::String text = userCheckRunning ? "Checking..." : "Check for Updates";

    updateButton.setEnabled (! userCheckRunning);
    if (updateButton.getButtonText() != text)
    {
        updateButton.setButtonText (text);
        repaint();
    }
}

void AppUpdateRow::resized()
{
    const int w = getWidth(), h = getHeight();
    // The button has priority: a 300 pixel row gives it 140 and the label 152 after the 8 pixel
    // gap. At 148 pixels or less the label has no width left.
    const int buttonWidth = juce::jmin (w, maxButtonWidth);
    const int labelWidth = w - buttonWidth - 8;

    updateButton.setBounds (w - buttonWidth, 0, buttonWidth, h);
    versionLabel.setBounds (0, 0, labelWidth < 1 ? 0 : labelWidth, h);
}

void AppUpdateRow::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateButtonState();
}
