/*
 * Defines opaque colours, written as alpha, red, green and blue, that widgets use by name. Being
 * inline, each is one object shared by all the sources that include it.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The palette of the pages and widgets.
namespace Zandorvik
{
// Higher numbers are deeper, from pale cream at 50 to dark orange at 800.
inline const juce::Colour themeColour50 { 0xFFFFF8E1u };
inline const juce::Colour themeColour200 { 0xFFFFE082u };
inline const juce::Colour themeColour300 { 0xFFFFD54Fu };
inline const juce::Colour themeColour400 { 0xFFFFCA28u };
inline const juce::Colour themeColour500 { 0xFFFFC107u };
inline const juce::Colour themeColour600 { 0xFFFFB300u };
inline const juce::Colour themeColour700 { 0xFFFFA000u };
inline const juce::Colour themeColour800 { 0xFFFF8F00u };
// The checked and unchecked colours are literals of their own: most equal themeColour800 or
// greyColour800, but changing those does not change these.
inline const juce::Colour fxCheckedColor { 0xFFFF8F00u };
inline const juce::Colour fxUnCheckedColor { 0xFF424242u };
inline const juce::Colour muteCheckedColor { 0xFFFF8F00u };
inline const juce::Colour muteUnCheckedColor { 0xFF424242u };
inline const juce::Colour soloCheckedColor { 0xFFFF8F00u };
inline const juce::Colour soloUnCheckedColor { 0xFF424242u };
// Not a palette step: slightly lighter than themeColour700.
inline const juce::Colour trackRandomCheckedColor { 0xFFFFA500u };
inline const juce::Colour trackRandomUnCheckedColor { 0xFF424242u };
// The greys run from white at 0 to black at 1000, darker with each step.
inline const juce::Colour greyColour0 { 0xFFFFFFFFu };
inline const juce::Colour greyColour50 { 0xFFFAFAFAu };
inline const juce::Colour greyColour100 { 0xFFF5F5F5u };
inline const juce::Colour greyColour200 { 0xFFEEEEEEu };
inline const juce::Colour greyColour300 { 0xFFE0E0E0u };
inline const juce::Colour greyColour400 { 0xFFBDBDBDu };
inline const juce::Colour greyColour500 { 0xFF9E9E9Eu };
inline const juce::Colour greyColour600 { 0xFF757575u };
inline const juce::Colour greyColour700 { 0xFF616161u };
inline const juce::Colour greyColour800 { 0xFF424242u };
inline const juce::Colour greyColour900 { 0xFF212121u };
inline const juce::Colour greyColour1000 { 0xFF000000u };
} // namespace Zandorvik
