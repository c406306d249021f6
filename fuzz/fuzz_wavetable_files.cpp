// Feeds arbitrary bytes to the wavetable conversion as the loaded WAV file, for both kinds of
// destination: it makes 64 clean messages, or none and a reason.
// Run with -max_len=65536 on a copy of fuzz/corpus/wavetable_files/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "wavetables/WavetableController.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto& framework = *new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("voxmaranth-fuzz-wavetable-" + juce::String (juce::Time::currentTimeMillis()) + ".wav");
    file.replaceWithData (data, size);

    WavetableController controller;
    controller.filePath = file.getFullPathName();
    for (int destination : { 0x40, 0x21 })
    {
        controller.destination = destination;
        controller.samplesPerWave = 128 << (size % 6);
        controller.resolution = (size & 1) != 0 ? 16 : 8;
        controller.convertToSysExData();
        if (! controller.messages.isEmpty() && controller.messages.size() != WavetableController::packetCount)
            std::abort();
        if (controller.messages.isEmpty() == controller.conversionProblem.isEmpty())
            std::abort();
        for (auto& message : controller.messages)
        {
            const auto* bytes = static_cast<const juce::uint8*> (message.getData());
            if (message.getSize() != (size_t) WavetableController::messageSize || bytes[0] != 0xF0 || bytes[307] != 0xF7)
                std::abort();
            for (int i = 1; i < 307; ++i)
                if (bytes[i] >= 0x80)
                    std::abort();
        }
    }
    return 0;
}
