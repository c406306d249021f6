// Feeds arbitrary bytes as the content of a sample backup (.ars) file to the splitter the restore
// uses. An accepted file must be exactly its messages laid end to end, each a clean frame of the
// model: F0 00 3B 6E and the model bytes, data bytes below 80, F7.
// Run with -max_len=65536.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "samples/SampleMessages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const SampleMessages::Bytes file (data, (int) size);
    const SampleMessages::Model model { 0x00, 0x01, 0x28 };
    const auto messages = SampleMessages::splitBackup (file, model);
    if (SampleMessages::isBankFile (file, model) && (file.size() <= 12 || file[8] != 0x78))
        std::abort();
    if (! messages)
        return 0;

    SampleMessages::Bytes joined;
    for (auto& message : *messages)
    {
        if (message.size() < 8 || message[0] != 0xF0 || message[4] != 0x00 || message[5] != 0x01 || message[6] != 0x28
            || message.getLast() != 0xF7)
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
