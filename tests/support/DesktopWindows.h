#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The windows on the desktop, as window tests look for them. */
namespace DesktopWindows
{
/** The first window on the desktop of this type, and of this name when one is given. */
template <typename Window>
Window* find (const juce::String& name = {})
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<Window*> (desktop.getComponent (i)); window != nullptr && (name.isEmpty() || window->getName() == name))
            return window;
    return nullptr;
}
} // namespace DesktopWindows
