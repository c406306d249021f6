/*
 * Surrounds the wave drawing with a file caption, a wave slider and two buttons. The controls
 * write into the shared controller and send its change message; the canvas and this viewer each
 * listen for that message and refresh themselves, so neither calls the other. The controller is
 * held weakly and may be absent, in which case the controls do nothing.
 */
#include "widgets/WaveViewer.h"

#include "core/CoreController.h"
#include "widgets/ThemeColours.h"
#include "wavetables/WavetableController.h"

WaveViewer::WaveViewer()
{
    using namespace Zandorvik;
    infoLabel.setText ("No file loaded", juce::dontSendNotification);
    infoLabel.setColour (juce::Label::textColourId, greyColour500);
    infoLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    infoLabel.setFont (juce::Font (12.0f));
    infoLabel.setSize (400, 25);

    waveSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    waveSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    waveSlider.setRange (0.0, 63.0, 1.0);
    waveSlider.setColour (juce::Slider::backgroundColourId, greyColour700);
    waveSlider.setColour (juce::Slider::thumbColourId, themeColour600);
    waveSlider.setSize (300, 30);
    waveSlider.addListener (this);

    for (auto* button : { &flipButton, &maximizeButton })
    {
        button->setColour (juce::TextButton::buttonColourId, greyColour800);
        button->setColour (juce::TextButton::buttonOnColourId, themeColour800);
        button->setColour (juce::TextButton::textColourOffId, themeColour600);
        button->setSize (100, 30);
        addAndMakeVisible (*button);
    }
    flipButton.onClick = [this]
    {
        if (auto* c = controller.get())
        {
            c->flip = ! c->flip;
            // The data is converted after the flag changes and before the message goes out, so
            // listeners find both up to date.
            c->convertToSysExData();
            c->sendChangeMessage();
        }
    };
    maximizeButton.onClick = [this]
    {
        if (auto* c = controller.get())
        {
            // Sets the flag instead of toggling it, so a second click changes nothing.
            c->maximize = true;
            c->sendChangeMessage();
        }
    };

    addAndMakeVisible (infoLabel);
    addAndMakeVisible (canvas);
    addAndMakeVisible (waveSlider);

    if (auto* core = CoreController::getInstanceIfExists(); core != nullptr && core->wavetableController != nullptr)
    {
        controller = core->wavetableController.get();
        controller->addChangeListener (this);
    }
    // Brings the controls into line with the present state without waiting for a change message.
    // With no controller it returns early and the label keeps its first text.
    updateUI();
}

WaveViewer::~WaveViewer()
{
    waveSlider.removeListener (this);
    // The weak reference gives null if the controller was destroyed first, and then there is
    // nothing to unregister from.
    if (auto* c = controller.get())
        c->removeChangeListener (this);
}

void WaveViewer::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateUI();
}

void WaveViewer::updateUI()
{
    const auto* c = controller.get();
    if (c == nullptr)
        return;
    waveSlider.setEnabled (c->wavetableMode);
    // Flip and Maximize act on a loaded file, and the next load resets both.
    flipButton.setEnabled (c->hasFile());
    maximizeButton.setEnabled (c->hasFile());
    infoLabel.setText (c->fileInfoText(), juce::dontSendNotification);
}

void WaveViewer::sliderValueChanged (juce::Slider*)
{
    if (auto* c = controller.get())
    {
        c->waveOffset = (int) waveSlider.getValue();
        c->sendChangeMessage();
    }
}

void WaveViewer::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void WaveViewer::resized()
{
    auto area = getLocalBounds();
    infoLabel.setBounds (area.removeFromTop (25));
    // The 70 covers the caption's 25, the row's 30 and 15 spare pixels: a height of 200 gives the
    // canvas 130. Below 70 it shrinks to nothing instead of going negative.
    canvas.setBounds (area.removeFromTop (juce::jmax (0, getHeight() - 70)));
    // The bottom row: the slider in its left half, the two buttons at the end of its right half.
    auto row = area.removeFromTop (30).reduced (20, 0);
    // Taking pieces off row makes the order matter: Maximize goes first and ends up rightmost.
    // From a width of 640, row is 600, the slider gets 300 and each button 120 less 10 on both
    // sides, so 100.
    waveSlider.setBounds (row.removeFromLeft (row.getWidth() / 2));
    maximizeButton.setBounds (row.removeFromRight (120).reduced (10, 0));
    flipButton.setBounds (row.removeFromRight (120).reduced (10, 0));
}
