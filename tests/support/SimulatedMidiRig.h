#pragma once

#include "platform/MidiVirtualPortSystem.h"
#include "support/ManualScheduler.h"

/** The virtual MIDI ports and the manual clock of one test, installed for its lifetime.

    `settle` lets the conversation between the application and the simulated instruments run
    until it is quiet: it waits for every delivery of the virtual ports and runs the message
    thread's pending jobs, over and over. `advance` moves the clock in small steps, settling
    after each, so that delayed steps and replies interleave as they would in real time.
*/
class SimulatedMidiRig
{
public:
    SimulatedMidiRig();
    ~SimulatedMidiRig();

    void settle();
    void advance (double milliseconds, double stepMs = 1.0);

    /** Runs the jobs waiting on the message thread (this thread); true when any ran. */
    static bool runPendingMessages();

    MidiVirtualPortSystem ports;
    ManualScheduler clock;
};
