#include "platform/DisplayAvailability.h"

#if JUCE_LINUX
 #include <dlfcn.h>
#endif

bool DisplayAvailability::isDisplayAvailable()
{
   #if JUCE_LINUX
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        return false;

    // Open a connection the way the framework will, without linking the X library.
    auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay"));
    bool available = false;
    if (openDisplay != nullptr && closeDisplay != nullptr)
    {
        if (auto* display = openDisplay (nullptr))
        {
            available = true;
            closeDisplay (display);
        }
    }
    dlclose (library);
    return available;
   #else
    return true;
   #endif
}

juce::String DisplayAvailability::describeMissingDisplay()
{
    const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
    if (display.isEmpty())
        return "Voxmaranth needs a graphical display, but DISPLAY is not set.";
    return "Voxmaranth could not connect to the display \"" + display + "\".";
}
