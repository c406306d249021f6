#pragma once

#include <functional>
#include <memory>

/** A repeating timer on the Scheduler's clock, so tests drive it by advancing their clock.

    Each start arms one delayed call that carries the generation it was armed in; stopping,
    restarting or destroying the timer moves the generation on, so a call armed earlier finds
    itself stale and does nothing.
*/
class SchedulerTimer
{
public:
    explicit SchedulerTimer (std::function<void()> onTick);
    ~SchedulerTimer();

    /** (Re)starts the countdown with this interval (at least 1 ms). */
    void start (int intervalMs);
    void stop();
    bool isRunning() const noexcept { return intervalMs > 0; }
    /** The interval of the running timer; 0 when stopped. */
    int getInterval() const noexcept { return intervalMs; }

private:
    struct Generation
    {
        unsigned value = 0;
    };

    void arm();
    void tick();

    std::function<void()> onTick;
    int intervalMs = 0;
    std::shared_ptr<Generation> generation = std::make_shared<Generation>();
};
