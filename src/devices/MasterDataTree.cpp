#include "devices/MasterDataTree.h"

#include "devices/ToolIdentifiers.h"

juce::ValueTree MasterDataTree::makeSettingNode (const juce::Identifier& type, const juce::var& settingObject)
{
    juce::ValueTree node (type);
    if (auto* object = settingObject.getDynamicObject())
    {
        for (auto& member : object->getProperties())
        {
            const auto key = member.name.toString();
            if (key.contains ("default") || key.contains ("index"))
                node.setProperty (member.name, member.value, nullptr);
            if (key.contains ("default"))
                node.setProperty (key.replace ("default", "value"), member.value, nullptr);
        }
    }
    return node;
}

juce::ValueTree MasterDataTree::findSettingNode (const juce::ValueTree& masterData, const juce::String& deviceName,
                                                 const juce::String& functionName, const juce::Identifier& settingId)
{
    auto device = masterData.getChildWithName (Zandorvik::Tool::makeValidIdentifier (deviceName));
    auto function = device.getChildWithName (Zandorvik::Tool::makeValidIdentifier (functionName));
    return function.getChildWithName (settingId);
}
