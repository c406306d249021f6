#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace WelcomeKeys
{
/** Escape with none of shift, control, alt and command held: closes the welcome page's overlays. */
inline bool isPlainEscape (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    return key.getKeyCode() == juce::KeyPress::escapeKey
        && ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
}
} // namespace WelcomeKeys
