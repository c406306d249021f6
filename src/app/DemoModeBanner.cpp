/*
 * Paints a translucent strip with two texts and places the exit button at its right end.
 * explanationArea() and resized() have to agree on the widths, or the explanation would run under
 * the button.
 */
#include "app/DemoModeBanner.h"

#include "widgets/ThemeColours.h"

DemoModeBanner::DemoModeBanner()
{
    exitButton.setButtonText ("Exit Demo");
    exitButton.setColour (juce::TextButton::buttonColourId, Zandorvik::themeColour600);
    exitButton.setColour (juce::TextButton::textColourOffId, Zandorvik::greyColour900);
    exitButton.onClick = [this]
    {
        // The callback is looked up at the click, so it can be set or replaced after construction.
        if (onExit)
            onExit();
    };
    addAndMakeVisible (exitButton);
}

DemoModeBanner::~DemoModeBanner() = default;

juce::Rectangle<int> DemoModeBanner::explanationArea (int width, int height, int buttonWidth)
{
    // The title takes the first 110 pixels, and the button's width plus 24 is kept free on the
    // right. At width 800 with a 94 pixel button the text gets 572 pixels and ends at 682, 16
    // before the button at 698.
    return { 110, 0, juce::jmax (0, juce::jmax (0, width - 110) - buttonWidth - 24), height };
}

void DemoModeBanner::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (Zandorvik::themeColour800.withAlpha ((juce::uint8) 0x59));
    g.setColour (Zandorvik::themeColour600);
    g.fillRect (0, h - 1, w, 1);

    g.setColour (Zandorvik::greyColour100);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.drawText ("DEMO MODE", juce::Rectangle<int> (16, 0, juce::jmax (0, w - 16), h), juce::Justification::centredLeft, true);

    g.setColour (Zandorvik::greyColour300);
    g.setFont (juce::Font (13.0f));
    g.drawText ("No hardware connected - changes are not sent to a device",
                explanationArea (w, h, exitButton.getWidth()), juce::Justification::centredLeft, true);
}

void DemoModeBanner::resized()
{
    const int w = getWidth(), h = getHeight();
    // The button sits in a strip of at most 110 pixels with 8 free on each side; in a banner 16
    // pixels wide or less it has no width.
    const int strip = juce::jmin (w, 110);
    exitButton.setBounds (w - strip + 8, 5, juce::jmax (0, strip - 16), juce::jmax (0, h - 10));
}
