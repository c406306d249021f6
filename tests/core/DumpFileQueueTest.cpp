/*
 * Checks that the queue keeps its tasks in place when the front one goes, and that assigning a
 * task copies its start message.
 */
#include <gtest/gtest.h>

#include "core/DumpFileQueue.h"

// The framework's MidiMessage move assignment does not free the buffer it overwrites, so a
// queue of prepared start messages must never move-assign one.
namespace
{
// JUCE keeps short messages inside the object, so 40 bytes force a separate buffer. The tag is
// read back at index 1.
DumpFileTask taskWithLongStartMessage (juce::uint8 tag)
{
    std::vector<juce::uint8> bytes (40, tag);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    DumpFileTask task;
    task.startMessage = juce::MidiMessage (bytes.data(), (int) bytes.size());
    task.hasStartMessage = true;
    return task;
}
} // namespace

TEST (DumpFileQueue, TasksStayWhereTheyAreWhenTheFrontIsRemoved)
{
    DumpFileQueue queue;
    for (juce::uint8 tag = 1; tag <= 3; ++tag)
        queue.add (taskWithLongStartMessage (tag));
    const auto* second = &queue.getReference (1);

    // An unchanged address shows that the second task was not moved forward.
    queue.removeFront();
    EXPECT_EQ (&queue.getReference (0), second);
    EXPECT_EQ (queue.size(), 2);
    EXPECT_EQ (queue.getReference (0).startMessage.getRawData()[1], 2);

    // Two tasks are left, so the third call meets an empty queue and must do nothing.
    queue.removeFront();
    queue.removeFront();
    queue.removeFront();
    EXPECT_TRUE (queue.isEmpty());
}

TEST (DumpFileQueue, AssigningATaskFromATemporaryCopiesIt)
{
    auto target = taskWithLongStartMessage (1);
    auto source = taskWithLongStartMessage (2);
    target = std::move (source);
    EXPECT_EQ (target.startMessage.getRawData()[1], 2);
    EXPECT_EQ (source.startMessage.getRawDataSize(), 40) << "a move would have emptied it";
}
