/*
 * Moves the constructor's by-value arguments into the members, so a temporary passed in is not
 * copied again.
 */
#include "core/InternalFileLoader.h"

InternalFileLoader::InternalFileLoader (juce::String modelName, juce::String versionText, juce::Array<FirmwareItem> items)
    : model (std::move (modelName)), version (std::move (versionText)), firmwareItems (std::move (items))
{
}

InternalFileLoader::~InternalFileLoader() = default;
