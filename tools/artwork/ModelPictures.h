#pragma once

#include <juce_core/juce_core.h>

/** The pictures in the model folders of the device registry: intro.png per model, cv.png per calibration model. */
namespace ModelPictures
{
    /** Writes every model picture into its folder under devicesFolder; false when one could not be written. */
    bool writeAll (const juce::File& devicesFolder);
}
