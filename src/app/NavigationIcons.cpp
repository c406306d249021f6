/*
 * Turns icon descriptions into drawables by one of three routes, chosen by the icon's source:
 * embedded data loaded as it is, embedded SVG recoloured first, or SVG text parsed directly. Null
 * comes back when the data can't be turned into a drawing, so callers need to check the result.
 */
#include "app/NavigationIcons.h"

namespace NavigationIcons
{
// Each wave spans x 12 to 31 or 39 to 58, which keeps its path 4 units clear of the frame at 8 and
// 62 and of the divider at 35.
const char* const ICON_WAVETABLE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="70" height="70" viewBox="0 0 70 70">
  <g fill="none" stroke="#FF8F00" stroke-width="2" stroke-linejoin="round" stroke-linecap="round">
    <rect x="8" y="8" width="54" height="54" rx="3"/>
    <path d="M35 8 V62 M8 35 H62"/>
    <path d="M12 21.5 C15 12, 18 12, 21.5 21.5 S28 31, 31 21.5"/>
    <path d="M39 27 V16 H48.5 V27 H58"/>
    <path d="M12 57 L21.5 43 L31 57"/>
    <path d="M39 57 L58 43 V57"/>
  </g>
</svg>)";

const char* const ICON_WAVE_PRESET_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="70" height="70" viewBox="0 0 70 70">
  <g fill="none" stroke="#FF8F00" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">
    <rect x="10" y="8" width="50" height="54" rx="3"/>
    <path d="M16 24 C21 12, 26 12, 30 24 S39 36, 44 24 S52 14, 54 20"/>
    <path d="M10 36 H60"/>
    <path d="M18 44 H52 M18 50 H44 M18 56 H36" stroke-width="2.5"/>
  </g>
</svg>)";

std::unique_ptr<juce::Drawable> createThemedSVG (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return nullptr;
    // The colours are swapped in the raw text before parsing, so attributes and style rules are
    // covered alike.
    const auto text = juce::String::createStringFromData (data, size)
                          .replace ("#333333", "#FF8F00")
                          .replace ("#3D3D3D", "#FF8F00");
    auto xml = juce::parseXML (text);
    if (xml == nullptr || ! xml->hasTagName ("svg"))
        return nullptr;
    return juce::Drawable::createFromSVG (*xml);
}

std::unique_ptr<juce::Drawable> createIcon (const Icon& icon)
{
    switch (icon.source)
    {
        case Icon::Source::embedded: return juce::Drawable::createFromImageData (icon.data, (size_t) icon.size);
        case Icon::Source::themed:   return createThemedSVG (icon.data, icon.size);
        case Icon::Source::text:     break;
    }
    // A text icon must be null-terminated, as its size is not read.
    auto xml = juce::parseXML (juce::String (icon.data));
    return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
}
} // namespace NavigationIcons
