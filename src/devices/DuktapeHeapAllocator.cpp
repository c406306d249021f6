#include "devices/DuktapeHeapAllocator.h"

#include <cstdlib>

namespace
{
// Each block carries its size in front, padded so the memory handed out keeps malloc's alignment.
constexpr size_t headerSize = alignof (std::max_align_t) > sizeof (size_t) ? alignof (std::max_align_t) : sizeof (size_t);

void* userPart (void* raw)
{
    return static_cast<char*> (raw) + headerSize;
}

void* rawPart (void* block)
{
    return static_cast<char*> (block) - headerSize;
}

size_t& sizeOf (void* raw)
{
    return *static_cast<size_t*> (raw);
}
} // namespace

DuktapeHeapAllocator::DuktapeHeapAllocator (size_t cap, void* o) : capBytes (cap), owner (o)
{
}

void* DuktapeHeapAllocator::allocate (void* allocator, size_t size)
{
    return static_cast<DuktapeHeapAllocator*> (allocator)->allocateBlock (size);
}

void* DuktapeHeapAllocator::reallocate (void* allocator, void* block, size_t size)
{
    return static_cast<DuktapeHeapAllocator*> (allocator)->reallocateBlock (block, size);
}

void DuktapeHeapAllocator::release (void* allocator, void* block)
{
    static_cast<DuktapeHeapAllocator*> (allocator)->releaseBlock (block);
}

void* DuktapeHeapAllocator::ownerOf (void* allocator)
{
    return static_cast<DuktapeHeapAllocator*> (allocator)->owner;
}

void DuktapeHeapAllocator::refuseGrowthAfter (std::chrono::steady_clock::time_point d)
{
    deadline = d;
    hasDeadline = true;
    refusedForTime = false;
}

void DuktapeHeapAllocator::clearDeadline()
{
    hasDeadline = false;
    refusedForTime = false;
}

bool DuktapeHeapAllocator::isPastDeadline()
{
    // The engine retries a failed request after collecting garbage, so the refusal has to last.
    if (! refusedForTime && hasDeadline && std::chrono::steady_clock::now() >= deadline)
    {
        refusedForTime = true;
        lateBytesLeft = lateAllowanceBytes;
    }
    return refusedForTime;
}

bool DuktapeHeapAllocator::fits (size_t oldSize, size_t newSize)
{
    if (newSize <= oldSize)
        return true;
    if (newSize > capBytes || bytesInUse - oldSize > capBytes - newSize)
        return false;
    if (! isPastDeadline())
        return true;
    // Past the deadline a few small new blocks are still given, so the formula reaches its next
    // budget check: refusing all of them sent the engine's collector through millions of refused
    // requests first (a second on a full heap, over a minute on a loaded machine).
    if (oldSize != 0 || newSize > lateBlockBytes || newSize > lateBytesLeft)
        return false;
    lateBytesLeft -= newSize;
    return true;
}

void* DuktapeHeapAllocator::allocateBlock (size_t size)
{
    if (! fits (0, size))
        return nullptr;
    void* raw = std::malloc (headerSize + size);
    if (raw == nullptr)
        return nullptr;
    sizeOf (raw) = size;
    bytesInUse += size;
    return userPart (raw);
}

void* DuktapeHeapAllocator::reallocateBlock (void* block, size_t size)
{
    if (block == nullptr)
        return allocateBlock (size);
    if (size == 0)
    {
        releaseBlock (block);
        return nullptr;
    }

    const size_t oldSize = sizeOf (rawPart (block));
    if (! fits (oldSize, size))
        return nullptr;
    void* raw = std::realloc (rawPart (block), headerSize + size);
    if (raw == nullptr)
        return nullptr;
    sizeOf (raw) = size;
    bytesInUse = bytesInUse - oldSize + size;
    return userPart (raw);
}

void DuktapeHeapAllocator::releaseBlock (void* block)
{
    if (block == nullptr)
        return;
    void* raw = rawPart (block);
    bytesInUse -= sizeOf (raw);
    std::free (raw);
}
