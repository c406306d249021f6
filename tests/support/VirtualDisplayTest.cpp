/*
 * Checks that the window manager's atoms appear on a virtual display only on request and then
 * outlast other clients.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "support/VirtualDisplay.h"

namespace
{
/** Whether the atoms exist, asked on a connection of its own that makes none. */
bool atomsExist (const juce::String& displayName)
{
    auto* display = XOpenDisplay (displayName.toRawUTF8());
    if (display == nullptr)
        return false;
    // True asks for an existing atom only, so the question does not create what it looks for.
    const bool exist = XInternAtom (display, "WM_STATE", True) != None && XInternAtom (display, "WM_PROTOCOLS", True) != None;
    XCloseDisplay (display);
    return exist;
}
} // namespace

TEST (VirtualDisplay, HoldsTheWindowManagerAtomsForTheApplicationsItRuns)
{
    VirtualDisplay bare;
    ASSERT_FALSE (bare.name().isEmpty()) << "no Xvfb";
    EXPECT_FALSE (atomsExist (bare.name())) << "a bare server has no window manager's atoms";

    // A second server is needed: the bare one ends with its last client, and atomsExist has just
    // closed that connection.
    VirtualDisplay prepared;
    ASSERT_TRUE (prepared.holdWindowManagerAtoms());
    EXPECT_TRUE (atomsExist (prepared.name()));
    EXPECT_TRUE (atomsExist (prepared.name())) << "and keeps them after another client has gone";
}
