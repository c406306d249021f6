#include "cloud/CloudAddress.h"

namespace
{
struct Scheme
{
    const char* prefix;
    bool secure;
};

const Scheme schemes[] = { { "https://", true }, { "http://", false } };

bool hasOnlyVisibleAscii (const juce::String& text)
{
    for (auto c : text)
        if (c <= 0x20 || c >= 0x7F)
            return false;
    return true;
}

bool isHostName (const juce::String& host)
{
    return host.isNotEmpty() && host.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789.-");
}

bool isBracketedAddress (const juce::String& host)
{
    return host.length() > 2 && host.startsWithChar ('[') && host.endsWithChar (']')
        && host.substring (1, host.length() - 1).containsOnly ("0123456789abcdef:.");
}

/** Characters of the host at the start of the authority; 0 or less when there is none. */
int hostLength (const juce::String& authority)
{
    // An IPv6 address holds colons of its own; the port follows its closing bracket.
    if (authority.startsWithChar ('['))
        return authority.indexOfChar (']') + 1;
    const int colon = authority.indexOfChar (':');
    return colon < 0 ? authority.length() : colon;
}

/** The port text after the host: empty for none, else 1 to 65535 in at most five digits. */
std::optional<int> portOf (const juce::String& text)
{
    if (text.isEmpty())
        return 0;
    if (! text.startsWithChar (':'))
        return std::nullopt;
    const auto digits = text.substring (1);
    if (digits.isEmpty() || digits.length() > 5 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;
    const int port = digits.getIntValue();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}
} // namespace

std::optional<CloudAddress::Authority> CloudAddress::parse (const juce::String& url)
{
    if (! hasOnlyVisibleAscii (url))
        return std::nullopt;
    for (auto& scheme : schemes)
    {
        if (! url.startsWithIgnoreCase (scheme.prefix))
            continue;
        const auto rest = url.substring ((int) strlen (scheme.prefix));
        const int end = rest.indexOfAnyOf ("/?#");
        const auto authority = (end < 0 ? rest : rest.substring (0, end)).toLowerCase();

        const int hostEnd = hostLength (authority);
        if (hostEnd <= 0)
            return std::nullopt;
        const auto host = authority.substring (0, hostEnd);
        const auto port = portOf (authority.substring (hostEnd));
        if (! port.has_value() || ! (isHostName (host) || isBracketedAddress (host)))
            return std::nullopt;
        return Authority { scheme.secure, host, *port };
    }
    return std::nullopt;
}

bool CloudAddress::isTrusted (const juce::String& url)
{
    const auto authority = parse (url);
    if (! authority.has_value())
        return false;
    return authority->secure || authority->host == "127.0.0.1" || authority->host == "localhost";
}

bool CloudAddress::isSameOrigin (const juce::String& first, const juce::String& second)
{
    const auto a = parse (first), b = parse (second);
    const auto effectivePort = [] (const Authority& authority) { return authority.port != 0 ? authority.port : (authority.secure ? 443 : 80); };
    return a.has_value() && b.has_value() && a->secure == b->secure && a->host == b->host && effectivePort (*a) == effectivePort (*b);
}

juce::String CloudAddress::resolveRedirect (const juce::String& from, const juce::String& location)
{
    const auto target = location.trim();
    if (parse (target).has_value())
        return target;
    // A path on the same host: the answering address's scheme and authority stay.
    if (! target.startsWithChar ('/') || target.startsWith ("//") || ! parse (from).has_value())
        return {};
    const auto afterScheme = from.indexOf ("://") + 3;
    const int end = from.indexOfAnyOf ("/?#", afterScheme);
    return (end < 0 ? from : from.substring (0, end)) + target;
}
