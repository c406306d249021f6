#pragma once

#include <optional>

#include <juce_core/juce_core.h>

/** Where an http or https address leads, read as the transfer layer reads it.

    Only plain addresses are understood: the scheme, then a host name, an IPv4 address or a
    bracketed IPv6 address, an optional port, and a path, query or fragment after "/", "?" or "#".
    Anything else (user info, percent escapes or other characters in the authority, blanks or
    control characters anywhere, an empty or out-of-range port) is not an address the client uses.
*/
class CloudAddress
{
public:
    struct Authority
    {
        bool secure = false;
        juce::String host; // lower case; an IPv6 address keeps its brackets
        int port = 0;      // 0 when the address names none
    };

    static std::optional<Authority> parse (const juce::String& url);

    /** HTTPS to any host; plain HTTP only to this computer (127.0.0.1 or localhost). */
    static bool isTrusted (const juce::String& url);

    /** True when both addresses have the same scheme, host and port, a missing port being the
        scheme's own; false when either cannot be read. */
    static bool isSameOrigin (const juce::String& first, const juce::String& second);

    /** The address a redirect's Location names, taken relative to the address that answered;
        empty when it cannot be read. */
    static juce::String resolveRedirect (const juce::String& from, const juce::String& location);
};
