// Feeds arbitrary bytes to the preset-file splitter of the global settings' imports as the
// content of one .syx file. An accepted file must be exactly its messages laid end to end, each
// F0, data bytes below 80, F7, so nothing else can reach the instrument.
// Run with -max_len=65536 on a copy of fuzz/corpus/preset_syx_split/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "settings/PresetSyxFile.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const PresetSyxFile::Bytes file (data, (int) size);
    const auto messages = PresetSyxFile::split (file);
    if (! messages)
        return 0;

    PresetSyxFile::Bytes joined;
    for (auto& message : *messages)
    {
        if (message.size() < 2 || message.getFirst() != 0xF0 || message.getLast() != 0xF7)
            std::abort();
        for (int i = 1; i < message.size() - 1; ++i)
            if (message[i] >= 0x80)
                std::abort();
        joined.addArray (message);
    }
    if (joined != file)
        std::abort();
    return 0;
}
