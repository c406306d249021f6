#include <iostream>

#include "app/WelcomeFixture.h"
#include "core/UARTMonitor.h"

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

int tilesWithThumbnails (const DeviceGridView& grid)
{
    int count = 0;
    for (auto* tile : grid.tiles)
        count += tile->thumbnail.isValid() ? 1 : 0;
    return count;
}
} // namespace

/** The welcome page over the shipped registry: how long it takes to show, and that filling the
    grid with every model's picture never holds the message thread up for long. */
class WelcomePagePerformance : public WelcomeFixture
{
};

TEST_F (WelcomePagePerformance, ShowsAtOnceAndFillsTheGridWithoutStallingTheMessageThread)
{
    loadShipped();
    core->uartMonitor = nullptr;
    ASSERT_GE (core->deviceList.size(), 30);
    juce::ImageCache::releaseUnusedImages();

    const double start = nowMs();
    auto page = std::make_unique<WelcomePage> (core->deviceList.size());
    const double built = nowMs();
    const auto firstFrame = page->createComponentSnapshot (page->getLocalBounds());
    const double shown = nowMs();
    ASSERT_EQ (page->grid.tiles.size(), core->deviceList.size());

    page->setDisplayMode (1);
    const double switched = nowMs();

    // Run the message thread one message at a time while the loader works, timing each step.
    double longestStepMs = 0.0;
    int steps = 0;
    const double deadline = switched + 20000.0;
    while (tilesWithThumbnails (page->grid) < page->grid.tiles.size() && nowMs() < deadline)
    {
        const double stepStart = nowMs();
        if (juce::dispatchNextMessageOnSystemQueue (true))
        {
            longestStepMs = juce::jmax (longestStepMs, nowMs() - stepStart);
            ++steps;
        }
        else
        {
            juce::Thread::yield();
        }
    }
    const double filled = nowMs();
    const auto gridFrame = page->createComponentSnapshot (page->getLocalBounds());
    const double gridPainted = nowMs();

    std::cout << "[ figures  ] " << page->grid.tiles.size() << " models: page built in " << (built - start)
              << " ms, first frame painted after " << (shown - start) << " ms; grid switch " << (switched - shown)
              << " ms; all thumbnails delivered " << (filled - switched) << " ms after the switch in " << steps
              << " message-thread steps, the longest " << longestStepMs << " ms; full grid painted in "
              << (gridPainted - filled) << " ms" << std::endl;

    EXPECT_EQ (tilesWithThumbnails (page->grid), page->grid.tiles.size());
    EXPECT_TRUE (firstFrame.isValid() && gridFrame.isValid());
    // A frame at 60 Hz is 16.7 ms: no step of the loading may come near several frames.
    EXPECT_LT (longestStepMs, 50.0);
    EXPECT_LT (switched - shown, 50.0);
}
