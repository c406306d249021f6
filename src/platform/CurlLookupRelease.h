#pragma once

/** The framework's transfers are cancelled on the thread that asks, and libcurl then waits there
    for a host-name lookup still under way: many seconds when the network's resolver does not
    answer, and a quit that waits as long. Every libcurl handle made in this process is told
    instead to leave such a lookup to end on its own thread.

    The layer replaces libcurl's handle constructor for the whole program, the framework's calls
    included, and hands on to libcurl's own.
*/
class CurlLookupRelease
{
public:
    /** Finds libcurl's own constructor; called before the first transfer, which also keeps the
        layer in the program. False when it is not there (no transfer can then start). */
    static bool install();
};
