#include "app/SidePanelScrim.h"

void SidePanelScrim::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
}

void SidePanelScrim::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}
