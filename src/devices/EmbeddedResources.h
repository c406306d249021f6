#pragma once

#include <juce_core/juce_core.h>

/** Lookup of the data blocks compiled into the executable (icons, pictures, factory SysEx banks).
    A resource's name is its file name with the dot before the extension turned into "_", as in "ornaFactory_syx".
    Every block is followed by one zero byte that its size does not count. */
namespace EmbeddedResources
{
    /** The resource whose name is exactly `name`, with its size in `size`; nullptr and size 0 for a null,
        empty or unknown name. */
    const char* getNamedResource (const char* name, int& size);

    /** The resource table's name hash: from 0, hash * 31 + each byte taken as a signed 8-bit value, wrapping. */
    juce::uint32 hashName (const char* name);
}
