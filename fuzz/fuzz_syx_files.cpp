// Feeds arbitrary bytes to the splitter and checker of .syx files bound for the instrument.
// A file that passes must be nothing but the maker's complete frames for the model, each
// accepted by the rule, and its frames put back together must be the file.
// Run with -max_len=65536 on a copy of fuzz/corpus/syx_files/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "settings/SyxFileMessages.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const SyxFileMessages file (data, size);
    const std::array<juce::uint8, 3> model { 0x00, 0x01, 0x36 };
    const auto rule = [] (const SyxFileMessages::Bytes& m) { return m.size() >= 13 && m[8] == 0x78 && m[9] == 0x01; };
    const auto problem = file.check ({ model, rule });

    if (file.problem() != SyxFileMessages::Problem::none && ! file.messages().empty())
        std::abort();
    if (problem != SyxFileMessages::Problem::none)
        return 0;

    SyxFileMessages::Bytes again;
    for (auto& message : file.messages())
    {
        if (message.size() < 13 || message.getFirst() != 0xF0 || message.getLast() != 0xF7 || ! rule (message))
            std::abort();
        if (message[1] != 0x00 || message[2] != 0x3B || message[3] != 0x6E || message[4] != model[0] || message[5] != model[1]
            || message[6] != model[2])
            std::abort();
        for (int i = 1; i < message.size() - 1; ++i)
            if (message[i] >= 0x80)
                std::abort();
        again.addArray (message);
    }
    if (again != file.bytes() || (size_t) again.size() != size)
        std::abort();
    return 0;
}
