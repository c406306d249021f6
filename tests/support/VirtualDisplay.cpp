#include "support/VirtualDisplay.h"

#include <X11/Xlib.h>

VirtualDisplay::VirtualDisplay()
{
    // A number in use makes the server quit, and the next one is tried.
    const int first = 400 + (int) (juce::Random::getSystemRandom().nextInt (500));
    for (int attempt = 0; attempt < 20 && number.isEmpty(); ++attempt)
        tryNumber (400 + (first - 400 + attempt * 37) % 500);
}

VirtualDisplay::~VirtualDisplay()
{
    if (atomsConnection != nullptr)
        XCloseDisplay (static_cast<Display*> (atomsConnection));
    server.kill();
}

juce::String VirtualDisplay::name() const
{
    return number.isEmpty() ? juce::String() : ":" + number;
}

void VirtualDisplay::tryNumber (int candidate)
{
    // The server writes its number to the given descriptor once it takes connections, and
    // ends with its last client, so a crashed run leaves none behind.
    if (! server.start ({ "Xvfb", ":" + juce::String (candidate), "-displayfd", "1", "-screen", "0",
                          "1600x1000x24", "-nolisten", "tcp", "-terminate" },
                        juce::ChildProcess::wantStdOut))
        return;
    char digits[16] = {};
    for (int i = 0; i < (int) sizeof (digits) - 1; ++i)
        if (server.readProcessOutput (digits + i, 1) != 1 || digits[i] == '\n')
            break;
    if (juce::String (digits).trim() == juce::String (candidate))
        number = juce::String (candidate);
    else
        server.kill();
}

bool VirtualDisplay::holdWindowManagerAtoms()
{
    if (number.isEmpty())
        return false;
    if (atomsConnection == nullptr)
        atomsConnection = XOpenDisplay (name().toRawUTF8());
    auto* display = static_cast<Display*> (atomsConnection);
    if (display == nullptr)
        return false;
    // An atom lives until the server resets, which it does only when its last client has gone.
    for (auto* atom : { "WM_STATE", "WM_PROTOCOLS" })
        if (XInternAtom (display, atom, False) == None)
            return false;
    XSync (display, False);
    return true;
}
