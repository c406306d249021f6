#include "app/WelcomeDrawings.h"

#include "BinaryData.h"

namespace
{
std::unique_ptr<juce::Drawable> fromSvg (const juce::String& svg)
{
    return juce::Drawable::createFromImageData (svg.toRawUTF8(), svg.getNumBytesAsUTF8());
}
} // namespace

namespace WelcomeDrawings
{
std::unique_ptr<juce::Drawable> createGear()
{
    return juce::Drawable::createFromImageData (BinaryData::iconGeneralGrey_svg, BinaryData::iconGeneralGrey_svgSize);
}

juce::Image renderGear (int width, int height)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    if (auto gear = createGear())
    {
        juce::Graphics g (image);
        gear->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }
    return image;
}

std::unique_ptr<juce::Drawable> createSlidersIcon()
{
    return fromSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">
<g stroke="#FF8F00" stroke-width="5" stroke-linecap="round">
<line x1="12" y1="20" x2="58" y2="20"/><line x1="12" y1="35" x2="58" y2="35"/><line x1="12" y1="50" x2="58" y2="50"/>
<circle cx="24" cy="20" r="6" fill="#212121"/><circle cx="46" cy="35" r="6" fill="#212121"/><circle cx="30" cy="50" r="6" fill="#212121"/>
</g></svg>)");
}

std::unique_ptr<juce::Drawable> createCloseChevron()
{
    return fromSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">
<polyline points="28,20 43,35 28,50" fill="none" stroke="#FF8F00" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)");
}
} // namespace WelcomeDrawings
