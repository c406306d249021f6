#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include <juce_events/juce_events.h>

#include "samples/WavefileReader.h"

/** Converts WAV files on one worker thread and keeps the results, keyed by path, modification time
    and size, so a file that did not change is never converted twice.

    Requests and callbacks belong to the message thread: a conversion's callbacks are posted back
    to it, and are dropped when the cache is gone by then. Requests for a file whose conversion is
    still queued wait for that one. */
class SampleConversionCache
{
public:
    using Reader = std::shared_ptr<const WavefileReader>;
    using Callback = std::function<void (Reader)>;

    /** The cache keeps the newest conversions up to this many sample bytes together. */
    explicit SampleConversionCache (size_t byteLimit = 256u * 1024u * 1024u);
    ~SampleConversionCache();

    /** Answers at once (synchronously) from the cache, else queues the conversion; a file that
        does not exist gives nullptr at once. */
    void convert (const juce::String& path, Callback onDone);
    /** The cached conversion of the file as it is now, or nullptr. */
    Reader find (const juce::String& path) const;

    bool isBusy() const noexcept { return ! waiting.empty(); }
    /** Share of the files asked for since the worker was last idle that are done; 0 when idle. */
    double getProgress() const noexcept;
    /** Blocks until no conversion runs or waits on the worker; false on time-out. */
    bool waitUntilIdle (int timeoutMs) const;
    /** Conversions actually run (cache hits do not count). */
    int getConversionCount() const noexcept { return conversionCount.load(); }

private:
    using Key = std::tuple<juce::String, juce::int64, juce::int64>;
    static Key keyOf (const juce::File& file);
    void store (const Key& key, Reader reader);
    void deliver (const Key& key, Reader reader);

    const size_t byteLimit;
    mutable std::mutex lock;
    std::map<Key, Reader> entries;
    std::deque<Key> order;
    size_t bytesHeld = 0;

    // Message thread only.
    std::map<Key, std::vector<Callback>> waiting;
    int asked = 0, done = 0;

    std::atomic<int> conversionCount { 0 };
    std::shared_ptr<int> alive = std::make_shared<int> (0);
    mutable juce::ThreadPool pool { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleConversionCache)
};
