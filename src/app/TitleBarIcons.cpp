#include "app/TitleBarIcons.h"

namespace TitleBarIcons
{
namespace
{
std::unique_ptr<juce::Drawable> parse (const juce::String& body)
{
    const auto text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"70\" height=\"70\" viewBox=\"0 0 70 70\">"
                      "<g fill=\"none\" stroke=\"#FF8F00\" stroke-width=\"5\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
                      + body + "</g></svg>";
    auto xml = juce::parseXML (text);
    return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
}

juce::String bars (int x)
{
    juce::String svg;
    for (int y : { 18, 33, 48 })
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"25\" height=\"4\" rx=\"2\" fill=\"#FF8F00\" stroke=\"none\"/>";
    return svg;
}
} // namespace

std::unique_ptr<juce::Drawable> navigationToggle (bool pressed)
{
    return pressed ? parse (bars (35) + "<polyline points=\"18,22 30,35 18,48\"/>")
                   : parse (bars (10) + "<polyline points=\"52,22 40,35 52,48\"/>");
}

std::unique_ptr<juce::Drawable> verticalMaximise (bool pressed)
{
    return pressed ? parse ("<rect x=\"17\" y=\"17\" width=\"36\" height=\"36\" rx=\"4\"/>")
                   : parse ("<polyline points=\"22,26 35,13 48,26\"/><polyline points=\"22,44 35,57 48,44\"/>"
                            "<line x1=\"35\" y1=\"13\" x2=\"35\" y2=\"57\"/>");
}
} // namespace TitleBarIcons
