// Feeds an arbitrary MIDI byte stream, cut into pieces, through the input path: the framework's
// assembly of bytes into messages (as the ALSA input does it), the core's input callback, the
// gathering of replies and their delivery to the dispatch.
//
// Input: byte 0 holds the gather flag (bit 0) and the piece size (bits 1 to 7, plus one);
// the rest is the stream.
// Run with -max_len=70000 on a copy of fuzz/corpus/sysex_assembly/.
#include <cstddef>
#include <cstdint>

#include "FuzzCoreRig.h"

// The framework's own assembly; a header of its module that needs the module's names first.
#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

namespace
{
/** What the assembly hands on goes to the core, as from its open input. */
struct ToCore
{
    void handleIncomingMidiMessage (void*, const juce::MidiMessage& message)
    {
        if (message.getRawDataSize() <= 0)
            std::abort(); // the assembly never makes an empty message
        core.handleIncomingMidiMessage (nullptr, message);
    }

    void handlePartialSysexMessage (void*, const juce::uint8* bytes, int count, double time)
    {
        core.handlePartialSysexMessage (nullptr, bytes, count, time);
    }

    CoreController& core;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static fuzzing::Rig rig;
    if (size < 2 || size > (1u << 20))
        return 0;

    auto& core = *rig.core;
    rig.enter (fuzzing::models[0]);
    core.gatherIncoming = (data[0] & 1) != 0;
    const int pieceSize = (data[0] >> 1) + 1;

    juce::MidiDataConcatenator assembly (2048); // the size the ALSA input uses
    ToCore toCore { core };
    for (size_t offset = 1; offset < size; offset += (size_t) pieceSize)
    {
        const int count = (int) std::min ((size_t) pieceSize, size - offset);
        assembly.pushMidiData (data + offset, count, 0.0, static_cast<void*> (nullptr), toCore);
    }
    fuzzing::runMessages();

    // The timer's delivery of what was gathered.
    if (! core.gatherBuffer.isEmpty())
        core.timerCallback();
    core.stopTimer();
    fuzzing::runMessages();
    rig.clock.runDue (16);
    fuzzing::runMessages();
    return 0;
}
