// Feeds arbitrary bytes to the formula engine as the body of a value formula, with the time
// budget and the heap's memory cap in force. Run with -max_len=4096 -timeout=10.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "devices/DuktapeEngine.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto body = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    DuktapeEngine engine (std::chrono::milliseconds (50));
    for (const auto& args : { std::vector<juce::var> { 3, 4 }, std::vector<juce::var> { "x'\\\n" } })
    {
        try
        {
            engine.executeWithFunctionConstructor (body, args);
        }
        catch (const std::runtime_error&)
        {
        }
        if (engine.getHeapBytesInUse() > DuktapeEngine::heapCapBytes)
            std::abort();
    }

    // Whatever the formula did, the engine goes on evaluating.
    if ((int) engine.executeWithFunctionConstructor ("{return 10*arg1+(arg2)}", { 3, 4 }) != 34)
        std::abort();
    return 0;
}
