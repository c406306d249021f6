/*
 * Answers a request at once when the file's current key is cached; otherwise its callback joins
 * waiting, and the first callback for a key queues a worker job. The job reads the file, stores
 * the result and posts deliver to the message thread, which answers the callbacks gathered
 * meanwhile. The lock guards entries, order and bytesHeld, which both threads reach; waiting,
 * asked and done need none.
 */
#include "samples/SampleConversionCache.h"

SampleConversionCache::SampleConversionCache (size_t limit) : byteLimit (limit)
{
}

SampleConversionCache::~SampleConversionCache()
{
    // Expire the tokens first, so that a delivery already posted does nothing. The wait below is
    // needed because a running job still calls store on this object.
    alive.reset();
    // A running conversion cannot be interrupted; it ends by itself within its file's time.
    pool.removeAllJobs (true, 60000);
}

SampleConversionCache::Key SampleConversionCache::keyOf (const juce::File& file)
{
    return { file.getFullPathName(), file.getLastModificationTime().toMilliseconds(), file.getSize() };
}

SampleConversionCache::Reader SampleConversionCache::find (const juce::String& path) const
{
    const juce::File file (path);
    if (path.isEmpty() || ! file.existsAsFile())
        return nullptr;
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = entries.find (keyOf (file));
    return found != entries.end() ? found->second : nullptr;
}

void SampleConversionCache::convert (const juce::String& path, Callback onDone)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const juce::File file (path);
    if (path.isEmpty() || ! file.existsAsFile())
    {
        onDone (nullptr);
        return;
    }
    if (auto cached = find (path))
    {
        onDone (cached);
        return;
    }

    const auto key = keyOf (file);
    // Counts callbacks, not conversions, because deliver adds the number of callbacks to done.
    ++asked;
    auto& callbacks = waiting[key];
    callbacks.push_back (std::move (onDone));
    if (callbacks.size() > 1)
        return;

    pool.addJob ([this, key, token = std::weak_ptr<int> (alive)]
    {
        if (token.expired())
            return;
        Reader reader = std::make_shared<const WavefileReader> (std::get<0> (key));
        ++conversionCount;
        store (key, reader);
        juce::MessageManager::callAsync ([this, key, reader, token]
        {
            if (! token.expired())
                deliver (key, reader);
        });
    });
}

void SampleConversionCache::store (const Key& key, Reader reader)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (entries.count (key) != 0)
        return;
    entries[key] = reader;
    order.push_back (key);
    bytesHeld += (size_t) reader->sampleData.size();
    // The newest entry stays even when it alone exceeds the limit. With a limit of 100 and entries
    // of 60 and 50 bytes, the sum of 110 drops the older one and leaves 50.
    while (bytesHeld > byteLimit && order.size() > 1)
    {
        const auto oldest = order.front();
        order.pop_front();
        bytesHeld -= (size_t) entries[oldest]->sampleData.size();
        entries.erase (oldest);
    }
}

void SampleConversionCache::deliver (const Key& key, Reader reader)
{
    auto found = waiting.find (key);
    if (found == waiting.end())
        return;
    // Take the callbacks out of the map before running them, since a callback may call convert and
    // change it.
    auto callbacks = std::move (found->second);
    waiting.erase (found);
    done += (int) callbacks.size();
    if (waiting.empty())
        asked = done = 0;
    for (auto& callback : callbacks)
        callback (reader);
}

double SampleConversionCache::getProgress() const noexcept
{
    return asked > 0 ? (double) done / (double) asked : 0.0;
}

bool SampleConversionCache::waitUntilIdle (int timeoutMs) const
{
    // A true result means that the conversions are stored; their callbacks may still be queued for
    // the message thread.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);
    while (pool.getNumJobs() > 0)
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        juce::Thread::sleep (1);
    }
    return true;
}
