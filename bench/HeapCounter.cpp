/*
 * Replaces the C allocation functions with wrappers that pass each call to glibc and, on a thread
 * where counting is on, track the bytes held and their peak. The state is thread-local, so other
 * threads' blocks stay out of the totals and no lock is needed.
 */
#include "HeapCounter.h"

#include <cstddef>

#include <malloc.h>

// The allocator's own entry points, to which the counting wrappers below hand every call.
extern "C" void* __libc_malloc (size_t size);
extern "C" void* __libc_calloc (size_t count, size_t size);
extern "C" void* __libc_realloc (void* block, size_t size);
extern "C" void __libc_free (void* block);

namespace
{
thread_local bool counting = false;
thread_local long long heldBytes = 0;
thread_local long long peakBytes = 0;

long long footprint (void* block)
{
    // With glibc on a 64-bit system, malloc (24) has 24 usable bytes and counts as 32.
    return block == nullptr ? 0 : (long long) (malloc_usable_size (block) + sizeof (size_t));
}

void take (long long bytes)
{
    heldBytes += bytes;
    if (heldBytes > peakBytes)
        peakBytes = heldBytes;
}
} // namespace

extern "C" void* malloc (size_t size)
{
    auto* block = __libc_malloc (size);
    if (counting)
        take (footprint (block));
    return block;
}

extern "C" void* calloc (size_t count, size_t size)
{
    auto* block = __libc_calloc (count, size);
    if (counting)
        take (footprint (block));
    return block;
}

extern "C" void* realloc (void* block, size_t size)
{
    // Measured before the call, because the old block may be gone after it.
    const auto before = counting ? footprint (block) : 0;
    auto* moved = __libc_realloc (block, size);
    if (counting)
    {
        const auto after = footprint (moved);
        if (moved == block)
        {
            // Resized in place, only the difference counts: 32 to 48 adds 16, while shrinking
            // lowers the total and leaves the peak.
            take (after - before);
        }
        else
        {
            // A block that moves is held twice for a moment.
            take (after);
            heldBytes -= before;
        }
    }
    return moved;
}

extern "C" void free (void* block)
{
    // The size can be asked for only until the block is released.
    if (counting)
        heldBytes -= footprint (block);
    __libc_free (block);
}

HeapCounter::HeapCounter()
{
    heldBytes = 0;
    peakBytes = 0;
    counting = true;
}

HeapCounter::~HeapCounter() { counting = false; }

long long HeapCounter::held() const { return heldBytes; }
long long HeapCounter::peak() const { return peakBytes; }
