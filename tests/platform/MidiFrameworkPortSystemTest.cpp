/*
 * Checks the real MIDI port layer on a machine without an ALSA sequencer: lists are empty, opening
 * gives null and nothing reaches stderr. To prove the silence means something, the ALSA printer is
 * first put back and shown to complain. How a device part is cut from a port identifier is checked
 * on its own and needs no sequencer.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/MidiFrameworkPortSystem.h"
#include "support/TempFolder.h"

namespace
{
/** Everything written to stderr while the function runs. */
juce::String captureStderr (const std::function<void()>& function)
{
    TempFolder temp;
    const auto file = temp.file ("stderr.txt");
    // Text buffered earlier has to go to the real stderr before descriptor 2 is redirected. The
    // redirection works on the descriptor, so output of C libraries is caught as well.
    std::fflush (stderr);
    const int saved = dup (2);
    FILE* capture = std::fopen (file.getFullPathName().toRawUTF8(), "w");
    dup2 (fileno (capture), 2);
    function();
    // Flushed while descriptor 2 still leads to the file, or buffered text would miss the capture.
    std::fflush (stderr);
    dup2 (saved, 2);
    close (saved);
    std::fclose (capture);
    return file.loadFileAsString();
}

void restoreAlsasOwnErrorPrinter()
{
    using SetHandler = int (*) (void*);
    // The function is looked up at run time; if it is not loaded, nothing is changed. A null
    // handler brings back ALSA's default printer.
    if (auto setHandler = reinterpret_cast<SetHandler> (dlsym (RTLD_DEFAULT, "snd_lib_error_set_handler")))
        setHandler (nullptr);
}

bool machineHasSequencer()
{
    return juce::File ("/dev/snd/seq").exists();
}
} // namespace

TEST (MidiFrameworkPorts, WithoutASequencerNothingIsListedOrOpenedAndStderrStaysQuiet)
{
    if (machineHasSequencer())
        GTEST_SKIP() << "this machine has an ALSA sequencer";

    // ALSA's own printer complains about the missing sequencer at every listing...
    restoreAlsasOwnErrorPrinter();
    const auto noise = captureStderr ([] { juce::MidiInput::getAvailableDevices(); });
    EXPECT_TRUE (noise.contains ("ALSA")) << noise;

    // ...the port layer keeps it quiet, also when something put the printer back in between.
    MidiFrameworkPortSystem ports;
    struct Silent : juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override {}
    } callback;

    const auto output = captureStderr ([&]
    {
        EXPECT_TRUE (ports.getAvailableInputs().isEmpty());
        restoreAlsasOwnErrorPrinter();
        EXPECT_TRUE (ports.getAvailableOutputs().isEmpty());
        EXPECT_EQ (ports.openInput ("20-0", callback), nullptr);
        EXPECT_EQ (ports.openOutput ("20-0"), nullptr);
    });
    EXPECT_TRUE (output.isEmpty()) << output;
}

TEST (MidiFrameworkPorts, AlsaIdentifiersNameTheirClientAsTheDevice)
{
    MidiFrameworkPortSystem ports;
    const std::pair<const char*, const char*> cases[] = {
        { "24-0", "24" }, { "128-3", "128" }, { "24", "" }, { "-0", "" }, { "a-0", "" }, { "24-x", "" }, { "", "" },
    };
    // Both sides of the dash must be numbers: "24-0" gives "24", while "24-x", "a-0" and a bare
    // "24" give an empty text.
    for (auto& [identifier, device] : cases)
        EXPECT_EQ (ports.getDevicePart (identifier), juce::String (device)) << identifier;
}
