#pragma once

#include "devices/RegistryContents.h"
#include "devices/VMUARTDevices.h"

/** Reads the registry files ("config.json", one per model folder) into records and tree nodes. */
class RegistryLoader
{
public:
    /** Reads every immediate sub-folder of the registry folder, in listing order.
        Returns false when the folder is missing or not a folder. */
    static bool loadRegistryFolder (const juce::File& devicesFolder, RegistryContents& contents);

    /** Reads one model folder; a folder without a readable, valid file adds nothing. */
    static void loadModelFolder (const juce::File& modelFolder, RegistryContents& contents);

    /** Reads the text of one registry file found in the given model folder. */
    static void loadRegistryText (const juce::String& jsonText, const juce::String& folderPath, RegistryContents& contents);

    /** Device names (each one, repeats kept), then each alias not yet listed. */
    static juce::StringArray buildKnownPortNames (const juce::Array<Zandorvik::Device>& devices);

    /** One serial entry per product identifier of every device of type 1 or 2. */
    static juce::Array<VMUARTDevices> buildSerialEntries (const juce::Array<Zandorvik::Device>& devices);

private:
    enum class NamingRule { none, a, b };

    static Zandorvik::Device readDevice (const juce::var& element, const juce::String& folderPath);
    static bool readFunction (juce::DynamicObject& object, const juce::String& folderPath,
                              Zandorvik::Function& function, juce::ValueTree& node);
    static void readSettings (const juce::var& settings, NamingRule rule, Zandorvik::Function& function, juce::ValueTree& node);
    static bool readSetting (juce::DynamicObject& object, NamingRule rule, Zandorvik::Setting& setting);
    static NamingRule namingRuleFor (const juce::String& functionName);
};
