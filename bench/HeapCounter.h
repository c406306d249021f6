#pragma once

/** Counts the heap bytes that the calling thread takes while the counter lives: every block
    allocated or freed through malloc, calloc, realloc or free, at its usable size plus the
    allocator's header. Blocks freed meanwhile that were taken before count as given back.
    One counter at a time per thread. */
class HeapCounter
{
public:
    HeapCounter();
    ~HeapCounter();

    /** Bytes held now, against the start. */
    long long held() const;

    /** The most bytes held at any moment since the start. */
    long long peak() const;

    HeapCounter (const HeapCounter&) = delete;
    HeapCounter& operator= (const HeapCounter&) = delete;
};
