/*
 * Judges from a copied snapshot of the core whether the connection has ended, and tears it down.
 * take() gathers the state, isConnectionOver() decides from that alone without touching the core,
 * and closeConnection() resets the ports, path, flags and controllers.
 */
#include "app/ConnectionWatch.h"

#include "core/CoreController.h"
#include "core/UARTMonitor.h"
#include "librarian/LibrarianController.h"
#include "update/UpdateController.h"

namespace ConnectionWatch
{
namespace
{
bool listsPort (const juce::Array<juce::MidiDeviceInfo>& ports, const juce::String& identifier)
{
    for (auto& port : ports)
        if (port.identifier == identifier)
            return true;
    return false;
}

bool listsSerialDevice (const juce::Array<VMUARTDevices>& devices, const juce::String& path)
{
    for (auto& device : devices)
        if (device.path == path)
            return true;
    return false;
}

// This list must match the flags closeConnection() clears. One left set there would keep
// connectionOpen true with no ports, and the connection would be reported over again after each
// close.
bool anyFunction (const CoreController& core)
{
    for (auto flag : { core.hasGeneral, core.hasPatchSettings, core.hasPolychain, core.hasSequencer, core.hasPreset,
                       core.hasCalibration, core.hasUpdate, core.hasSample, core.hasAtrophy, core.hasLibrarian,
                       core.hasLibrarianYF35, core.hasWavetable, core.hasWavePreset })
        if (flag)
            return true;
    return false;
}
} // namespace

Snapshot take (CoreController& core, bool deviceWindowOpen)
{
    Snapshot s;
    s.demoMode = core.demoMode;
    s.updating = core.updateController != nullptr && core.updateController->updating;
    s.firmwareUpdated = core.updateRebootPending;
    s.reconnectRequired = core.reconnectPending;
    // A port that is not open leaves its identifier empty, which isConnectionOver() counts as lost
    // on a MIDI connection.
    if (core.midiInput != nullptr)
        s.inputIdentifier = core.midiInput->getDeviceInfo().identifier;
    if (core.midiOutput != nullptr)
        s.outputIdentifier = core.midiOutput->getDeviceInfo().identifier;
    s.serialPath = core.serialPortPath;
    s.inputs = core.getCurrentInputDevice();
    s.outputs = core.getCurrentOutputDevice();
    if (core.uartMonitor != nullptr)
        s.serialDevices = core.uartMonitor->getDetectedDevices();
    s.connectionOpen = deviceWindowOpen || anyFunction (core) || s.inputIdentifier.isNotEmpty()
                       || s.outputIdentifier.isNotEmpty() || s.serialPath.isNotEmpty();
    return s;
}

bool isConnectionOver (const Snapshot& s)
{
    // This comes first so that demo mode or a running update outranks everything below, including
    // ports that vanish from the lists.
    if (s.demoMode || s.updating)
        return false;
    // These requests count even when nothing is open any more, so they precede the connectionOpen
    // test.
    if (s.firmwareUpdated || s.reconnectRequired)
        return true;
    if (! s.connectionOpen)
        return false;
    // A serial connection stands or falls with its device path; its MIDI identifiers may be empty.
    if (s.serialPath.isNotEmpty())
        return ! listsSerialDevice (s.serialDevices, s.serialPath);
    // Another instrument that is still plugged in does not keep this connection alive.
    return s.inputIdentifier.isEmpty() || s.outputIdentifier.isEmpty()
           || ! listsPort (s.inputs, s.inputIdentifier) || ! listsPort (s.outputs, s.outputIdentifier);
}

// The librarian has to report before resetControllers() runs, while its controller still exists.
// Clearing the path and flags lets the next snapshot find nothing open.
void closeConnection (CoreController& core)
{
    // An export or import cut off here says how far it got.
    if (auto* librarian = core.librarianController.get())
        librarian->reportInterruptedByDisconnect();
    core.disconnectMidiDevices();
    core.serialPortPath.clear();
    for (auto* flag : { &core.hasGeneral, &core.hasPatchSettings, &core.hasPolychain, &core.hasSequencer, &core.hasPreset,
                        &core.hasCalibration, &core.hasUpdate, &core.hasSample, &core.hasAtrophy, &core.hasLibrarian,
                        &core.hasLibrarianYF35, &core.hasWavetable, &core.hasWavePreset })
        *flag = false;
    core.resetControllers();
}
} // namespace ConnectionWatch
