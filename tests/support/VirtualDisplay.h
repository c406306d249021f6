#pragma once

#include <juce_core/juce_core.h>

/** A virtual display server of its own, on a free number, ended with this object. Tests without
    a display let the framework fall back to display 0, so the low numbers stay untouched. */
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();

    /** As DISPLAY takes it (":412"); empty when no server could be started. */
    juce::String name() const;

    /** Makes the atoms exist that a window manager makes on a desktop. The framework asks for
        the window-manager state and protocol properties by them; on a bare server every such
        request is an error, which a debug build prints. They last while this object does. */
    bool holdWindowManagerAtoms();

private:
    void tryNumber (int candidate);

    juce::String number;
    juce::ChildProcess server;
    /** The connection that keeps the server from resetting, and with it the atoms. */
    void* atomsConnection = nullptr;

    JUCE_DECLARE_NON_COPYABLE (VirtualDisplay)
};
