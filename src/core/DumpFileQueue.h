#pragma once

#include <deque>

#include "core/DumpFileTask.h"

/** The queued dump-file transfers, first in first out; index 0 is the running one.

    A queued task never moves: removing the front destroys it where it lies. Shifting tasks
    down an array would move-assign their prepared MIDI messages, and the framework's
    MidiMessage move assignment does not free the buffer it overwrites.
*/
class DumpFileQueue
{
public:
    bool isEmpty() const noexcept { return tasks.empty(); }
    int size() const noexcept { return (int) tasks.size(); }

    DumpFileTask& getReference (int index) { return tasks[(size_t) index]; }
    const DumpFileTask& getReference (int index) const { return tasks[(size_t) index]; }

    void add (DumpFileTask task) { tasks.push_back (std::move (task)); }
    /** Removes the running task, if any. */
    void removeFront()
    {
        if (! tasks.empty())
            tasks.pop_front();
    }
    void clear() { tasks.clear(); }

    auto begin() noexcept { return tasks.begin(); }
    auto end() noexcept { return tasks.end(); }
    auto begin() const noexcept { return tasks.begin(); }
    auto end() const noexcept { return tasks.end(); }

private:
    std::deque<DumpFileTask> tasks;
};
