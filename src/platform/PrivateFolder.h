#pragma once

#include <juce_core/juce_core.h>

/** A folder in a place that other users share (the temporary folder), for files that are checked
    once and used later: only this user may change what is in it. */
class PrivateFolder
{
public:
    /** Makes the folder, open to this user only, or takes the one already there when it is this
        user's own real folder, closing it to others. False, with nothing changed, when the place
        holds a link, a file or a folder of another user, or the folder cannot be made. */
    static bool make (const juce::File& folder);
};
