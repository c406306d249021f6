#include "app/SidePanelScrim.h"

#include "widgets/ContentImageCache.h"

void SidePanelScrim::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
}

void SidePanelScrim::alphaChanged()
{
    ContentImageCache::repaintForAlpha (*this);
}

void SidePanelScrim::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}
