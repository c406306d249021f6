#pragma once

/** A resolver that does not answer, for the hosts below "stalled.invalid" only: their lookups in
    this process wait until released (20 s at most) and then find no such host. Every other
    lookup goes to the system's resolver. */
namespace StalledNameLookup
{
constexpr const char* domain = "stalled.invalid";

/** Waits until a stalled lookup is under way; whether one came in time. */
bool awaitLookup (int timeoutMs);

/** Ends the stalled lookups under way, each with "no such host". */
void releaseAll();

/** Releases the lookups under way when it goes, so that no resolver thread outlives its test. */
struct Releaser
{
    ~Releaser() { releaseAll(); }
};
} // namespace StalledNameLookup
