/*
 * Hands the scheduler a weak pointer to the stored callback, so the call happens only while this
 * object lives.
 */
#include "update/DelayedAction.h"

#include "core/Scheduler.h"

DelayedAction::DelayedAction (int milliseconds, std::function<void()> callback)
    : pending (std::make_shared<std::function<void()>> (std::move (callback)))
{
    Scheduler::get().callAfterDelay (milliseconds, [weak = std::weak_ptr<std::function<void()>> (pending)]
    {
        if (auto target = weak.lock())
        {
            // Moved out and nulled, so the captures are released after this one call even if the
            // object lives on.
            auto function = std::move (*target);
            *target = nullptr;
            if (function)
                function();
        }
    });
}

DelayedAction::~DelayedAction() = default;
