#pragma once

#include <juce_core/juce_core.h>

/** The PNG pictures embedded in the application: splash, poly-chain wiring, dump cards, preset upload. */
namespace ResourcePictures
{
    /** Writes every embedded PNG into the folder; false when one could not be written. */
    bool writeAll (const juce::File& binaryFolder);
}
