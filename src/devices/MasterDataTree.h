#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The "MasterData" value tree that mirrors the registry down to the settings. */
class MasterDataTree
{
public:
    static inline const juce::Identifier rootType { "MasterData" };

    /** A setting node made from the setting's JSON object: every member whose key contains
        "default" or "index" is copied, and every "default..." also as "value...". */
    static juce::ValueTree makeSettingNode (const juce::Identifier& type, const juce::var& settingObject);

    /** The setting node of a device's function, or an invalid tree when any step finds nothing. */
    static juce::ValueTree findSettingNode (const juce::ValueTree& masterData, const juce::String& deviceName,
                                            const juce::String& functionName, const juce::Identifier& settingId);
};
