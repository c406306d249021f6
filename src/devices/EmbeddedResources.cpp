#include "devices/EmbeddedResources.h"

#include <BinaryData.h>

#include <cstring>

namespace EmbeddedResources
{
    namespace
    {
        bool isResourceName (const char* name)
        {
            for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
                if (std::strcmp (BinaryData::namedResourceList[i], name) == 0)
                    return true;
            return false;
        }
    }

    const char* getNamedResource (const char* name, int& size)
    {
        size = 0;

        // The generated lookup compares hashes only, so another name with the same hash would find this block.
        if (name == nullptr || *name == 0 || ! isResourceName (name))
            return nullptr;

        return BinaryData::getNamedResource (name, size);
    }

    juce::uint32 hashName (const char* name)
    {
        juce::uint32 hash = 0;
        if (name != nullptr)
            for (auto* p = name; *p != 0; ++p)
                hash = 31u * hash + (juce::uint32) (juce::int32) (signed char) *p;
        return hash;
    }
}
