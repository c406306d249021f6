#include <gtest/gtest.h>

#include "devices/DuktapeHeapAllocator.h"

// Past its deadline the heap grows no block and gives no large one, but still a few small new
// blocks, so that the formula reaches its budget check instead of the collector retrying
// request after refused request.
TEST (DuktapeHeapAllocator, PastTheDeadlineOnlyAFewSmallNewBlocksAreGiven)
{
    int owner = 0;
    DuktapeHeapAllocator heap (1024 * 1024, &owner);
    void* grown = DuktapeHeapAllocator::allocate (&heap, 100);
    ASSERT_NE (grown, nullptr);
    heap.refuseGrowthAfter (std::chrono::steady_clock::now() - std::chrono::milliseconds (1));

    EXPECT_EQ (DuktapeHeapAllocator::reallocate (&heap, grown, 200), nullptr) << "no block grows";
    EXPECT_EQ (DuktapeHeapAllocator::allocate (&heap, 8192), nullptr) << "no large block";
    EXPECT_TRUE (heap.wasRefusedForTime());
    void* shrunk = DuktapeHeapAllocator::reallocate (&heap, grown, 50);
    ASSERT_NE (shrunk, nullptr) << "a block still shrinks";

    std::vector<void*> small;
    while (small.size() < 1000)
        if (void* block = DuktapeHeapAllocator::allocate (&heap, 1024))
            small.push_back (block);
        else
            break;
    EXPECT_EQ (small.size(), 64u) << "64 KiB of small blocks, then none";

    heap.clearDeadline();
    void* later = DuktapeHeapAllocator::allocate (&heap, 8192);
    EXPECT_NE (later, nullptr) << "the next formula has its own budget";
    for (void* block : small)
        DuktapeHeapAllocator::release (&heap, block);
    DuktapeHeapAllocator::release (&heap, later);
    DuktapeHeapAllocator::release (&heap, shrunk);
    EXPECT_EQ (heap.getBytesInUse(), 0u);
}
