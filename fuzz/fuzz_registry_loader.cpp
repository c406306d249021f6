// Feeds arbitrary bytes to the registry loader as the text of one config.json.
// Deep nesting needs long inputs: run with -max_len=300000 -dict=fuzz/dict/json.dict.
#include <cstddef>
#include <cstdint>

#include "devices/RegistryLoader.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), static_cast<int> (size));
    RegistryContents contents;
    RegistryLoader::loadRegistryText (text, "/fuzz/Devices/M", contents);
    RegistryLoader::buildKnownPortNames (contents.devices);
    RegistryLoader::buildSerialEntries (contents.devices);
    return 0;
}
