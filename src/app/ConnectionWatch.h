#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include "devices/VMUARTDevices.h"

class CoreController;

/** Decides from the core's broadcasts whether the connected instrument is gone. */
namespace ConnectionWatch
{
    struct Snapshot
    {
        bool demoMode = false;
        bool updating = false;
        bool firmwareUpdated = false;
        bool reconnectRequired = false;
        /** A device window, a controller or a port of a connection still exists. */
        bool connectionOpen = false;
        /** The instrument's own open ports; empty when closed. */
        juce::String inputIdentifier, outputIdentifier;
        /** The instrument's serial device when it was connected over USB serial. */
        juce::String serialPath;
        juce::Array<juce::MidiDeviceInfo> inputs, outputs;
        juce::Array<VMUARTDevices> serialDevices;
    };

    /** The core's state; deviceWindowOpen tells whether a device window is still up. */
    Snapshot take (CoreController& core, bool deviceWindowOpen);

    /** True when the connection has to be left: its own ports or serial device are gone, or
        the core asks to reconnect; never in demo mode or during a firmware update, and not
        while nothing of a connection is left to end. */
    bool isConnectionOver (const Snapshot& snapshot);

    /** Closes the ports, clears the function flags and deletes the controllers; the pages
        that point at the controllers must be gone first. */
    void closeConnection (CoreController& core);
}
