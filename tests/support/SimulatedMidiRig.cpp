/*
 * Installs the virtual ports for the rig's lifetime and alternates between MIDI deliveries and
 * message-thread jobs until both are quiet, moving the manual clock only in between.
 */
#include "support/SimulatedMidiRig.h"

#include <gtest/gtest.h>

namespace juce
{
// The framework's own step of its message loop (Linux and Windows); true when it ran something.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

SimulatedMidiRig::SimulatedMidiRig()
{
    MidiPortSystem::install (&ports);
}

SimulatedMidiRig::~SimulatedMidiRig()
{
    // Runs before the ports member is destroyed, so the installed pointer never dangles.
    MidiPortSystem::install (nullptr);
}

bool SimulatedMidiRig::runPendingMessages()
{
    bool ranAny = false;
    while (juce::dispatchNextMessageOnSystemQueue (true))
        ranAny = true;
    return ranAny;
}

void SimulatedMidiRig::settle()
{
    // A job may send MIDI and a delivery may post a job, so quiet means a round that ran nothing.
    // The bound turns an endless exchange into a test failure instead of a hang.
    for (int round = 0; round < 100000; ++round)
    {
        ports.waitUntilDelivered();
        if (! runPendingMessages())
            return;
    }
    ADD_FAILURE() << "the conversation with the simulated instruments never went quiet";
}

void SimulatedMidiRig::advance (double milliseconds, double stepMs)
{
    settle();
    for (double done = 0.0; done < milliseconds; done += stepMs)
    {
        // The last step is shortened to fit: 2.5 ms at 1 ms steps moves 1, 1 and 0.5.
        clock.advance (juce::jmin (stepMs, milliseconds - done));
        settle();
    }
}
