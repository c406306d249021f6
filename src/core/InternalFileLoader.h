/*
 * Holds a model name, a version text and a list of firmware items that are set in the constructor
 * and have no setters. The getters return references into the object, so a caller must copy
 * whatever it needs after the loader is gone.
 */
#pragma once

#include <juce_events/juce_events.h>

#include "cloud/FirmwareItem.h"

/** Loads the firmware images shipped with the application for one model. */
class InternalFileLoader : public juce::ChangeBroadcaster
{
public:
    InternalFileLoader (juce::String model = {}, juce::String version = "0.0.0",
                        juce::Array<FirmwareItem> items = {});
    ~InternalFileLoader() override;

    const juce::String& getModel() const noexcept { return model; }
    const juce::String& getVersion() const noexcept { return version; }
    const juce::Array<FirmwareItem>& getFirmwareItems() const noexcept { return firmwareItems; }

private:
    juce::String model;
    juce::String version;
    juce::Array<FirmwareItem> firmwareItems;
    juce::String cachedFileName;
    juce::String cachedVersionText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InternalFileLoader)
};
