#pragma once

#include <chrono>
#include <cstddef>

/** The memory of one formula heap, counted and capped.

    Its three functions are the heap's allocator; once the heap would hold more than the cap,
    allocation fails, and the engine turns that into an error of the running formula instead
    of letting one formula take all of the machine's memory. Growing also fails past a deadline,
    so a built-in that keeps building (join, concat, ...) stops with the formula's time budget.
*/
class DuktapeHeapAllocator
{
public:
    /** owner is handed back by ownerOf, so the heap's callbacks can find their engine. */
    DuktapeHeapAllocator (size_t capBytes, void* owner);

    size_t getBytesInUse() const { return bytesInUse; }

    /** Requests to grow fail once the deadline has passed, until the deadline is cleared. */
    void refuseGrowthAfter (std::chrono::steady_clock::time_point deadline);
    void clearDeadline();

    /** True when a request failed for the deadline since it was set. */
    bool wasRefusedForTime() const { return refusedForTime; }

    static void* allocate (void* allocator, size_t size);
    static void* reallocate (void* allocator, void* block, size_t size);
    static void release (void* allocator, void* block);
    static void* ownerOf (void* allocator);

private:
    void* allocateBlock (size_t size);
    void* reallocateBlock (void* block, size_t size);
    void releaseBlock (void* block);
    bool fits (size_t oldSize, size_t newSize);
    bool isPastDeadline();

    /** Past the deadline only new blocks this small are given, and these many bytes of them. */
    static constexpr size_t lateBlockBytes = 4096, lateAllowanceBytes = 64 * 1024;

    const size_t capBytes;
    void* const owner;
    size_t bytesInUse = 0;
    bool hasDeadline = false, refusedForTime = false;
    size_t lateBytesLeft = 0;
    std::chrono::steady_clock::time_point deadline;
};
