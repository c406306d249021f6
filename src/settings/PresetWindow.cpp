/*
 * Shows a natively framed window whose close button hides it and then runs onClose, if set.
 */
#include "settings/PresetWindow.h"

PresetWindow::PresetWindow() : juce::DocumentWindow ("Preset", juce::Colours::white, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
}

void PresetWindow::closeButtonPressed()
{
    setVisible (false);
    if (onClose)
        onClose();
}
