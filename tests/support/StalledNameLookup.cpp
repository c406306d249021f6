/*
 * Replaces getaddrinfo in this process so that a lookup below the stalled domain blocks its
 * thread, while other names go on to the system. The blocked thread waits in stall on one shared
 * condition variable; awaitLookup sees it there and releaseAll wakes it.
 */
#include "support/StalledNameLookup.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <netdb.h>

namespace
{
constexpr auto longestStall = std::chrono::seconds (20);

struct Stalls
{
    std::mutex mutex;
    std::condition_variable changed;
    int underWay = 0;
    unsigned releases = 0;
};

// Built at first use, whichever thread comes first; the language makes that initialisation
// thread-safe.
Stalls& stalls()
{
    static Stalls instance;
    return instance;
}

bool isStalled (const char* node)
{
    if (node == nullptr)
        return false;
    const auto length = std::strlen (node), suffix = std::strlen (StalledNameLookup::domain);
    // The dot must precede the domain: "a.stalled.invalid" stalls, but "stalled.invalid" and
    // "xstalled.invalid" do not. The length test comes first so that the index cannot fall below
    // zero.
    return length > suffix && node[length - suffix - 1] == '.' && std::strcmp (node + length - suffix, StalledNameLookup::domain) == 0;
}

int stall()
{
    auto& s = stalls();
    std::unique_lock<std::mutex> lock (s.mutex);
    // Comparing with the count at entry means that a release ends only lookups already waiting; a
    // later one waits for the next release.
    const auto release = s.releases;
    ++s.underWay;
    s.changed.notify_all();
    s.changed.wait_for (lock, longestStall, [&] { return s.releases != release; });
    --s.underWay;
    return EAI_NONAME;
}
} // namespace

bool StalledNameLookup::awaitLookup (int timeoutMs)
{
    auto& s = stalls();
    std::unique_lock<std::mutex> lock (s.mutex);
    return s.changed.wait_for (lock, std::chrono::milliseconds (timeoutMs), [&] { return s.underWay > 0; });
}

void StalledNameLookup::releaseAll()
{
    auto& s = stalls();
    const std::lock_guard<std::mutex> lock (s.mutex);
    ++s.releases;
    s.changed.notify_all();
}

// Takes the place of the system's lookup in this test program, libcurl's resolver threads included.
extern "C" int getaddrinfo (const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** result)
{
    if (isStalled (node))
        return stall();
    using Lookup = int (*) (const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT finds the definition after this one; a plain lookup by name could return this
    // function and recurse.
    static const auto system = reinterpret_cast<Lookup> (::dlsym (RTLD_NEXT, "getaddrinfo"));
    return system != nullptr ? system (node, service, hints, result) : EAI_FAIL;
}
