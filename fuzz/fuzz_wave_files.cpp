// Feeds arbitrary bytes to the WAV reader as the content of a chosen file: it must end with data
// within what the file declares and holds, in the device's form or plainly not, and leave no copy.
// Run with -max_len=16384 on a copy of fuzz/corpus/wave_files/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "samples/WavefileReader.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getChildFile ("voxmaranth-fuzz-" + juce::String (juce::Time::currentTimeMillis()) + ".wav");
    file.replaceWithData (data, size);

    WavefileReader reader (file.getFullPathName());
    if ((juce::uint32) reader.sampleData.size() > reader.dataSize && reader.dataSize != 0)
        std::abort();
    if (reader.isDeviceFormat() && (reader.sampleRate != 24000 || reader.channels != 1 || reader.bitsPerSample != 16))
        std::abort();
    const auto copies = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .findChildFiles (juce::File::findDirectories, false, "VoxmaranthWave*");
    if (! copies.isEmpty())
        std::abort();
    return 0;
}
