#include "devices/RegistryLoader.h"

#include "devices/Constants.h"
#include "devices/JsonText.h"
#include "devices/JsonValueConversion.h"
#include "devices/MasterDataTree.h"
#include "devices/ToolIdentifiers.h"

using Conv = JsonValueConversion;

bool RegistryLoader::loadRegistryFolder (const juce::File& devicesFolder, RegistryContents& contents)
{
    if (! devicesFolder.isDirectory())
        return false;

    // The listing order is kept as the system gives it.
    for (const auto& entry : juce::RangedDirectoryIterator (devicesFolder, false, "*", juce::File::findDirectories))
        loadModelFolder (entry.getFile(), contents);
    return true;
}

void RegistryLoader::loadModelFolder (const juce::File& modelFolder, RegistryContents& contents)
{
    if (! modelFolder.isDirectory())
        return;
    auto file = juce::File (modelFolder.getFullPathName() + "/config.json");
    if (! file.existsAsFile())
        return;
    loadRegistryText (file.loadFileAsString(), modelFolder.getFullPathName(), contents);
}

void RegistryLoader::loadRegistryText (const juce::String& jsonText, const juce::String& folderPath, RegistryContents& contents)
{
    juce::var root;
    if (JsonText::parse (jsonText, root).failed())
        return;
    auto* rootObject = root.getDynamicObject();
    if (rootObject == nullptr)
        return;

    juce::Array<Zandorvik::Device> devices;
    juce::Array<juce::ValueTree> deviceNodes;
    juce::Array<Zandorvik::Function> functions;
    juce::Array<juce::ValueTree> functionNodes;

    for (auto& member : rootObject->getProperties())
    {
        if (member.name == juce::Identifier ("devices") && member.value.isArray())
        {
            for (auto& element : *member.value.getArray())
            {
                auto device = readDevice (element, folderPath);
                deviceNodes.add (juce::ValueTree (Zandorvik::Tool::makeValidIdentifier (device.devicename)));
                devices.add (std::move (device));
            }
        }
        else if (member.name == juce::Identifier ("functions") && member.value.isArray())
        {
            for (auto& element : *member.value.getArray())
            {
                auto* object = element.getDynamicObject();
                if (object == nullptr)
                    continue;
                Zandorvik::Function function;
                juce::ValueTree node;
                if (readFunction (*object, folderPath, function, node))
                {
                    functions.add (std::move (function));
                    functionNodes.add (node);
                }
            }
        }
    }

    if (devices.isEmpty())
        return;

    for (auto& device : devices)
    {
        device.functions.addArray (functions);
        contents.devices.add (device);
    }
    for (auto& deviceNode : deviceNodes)
    {
        for (auto& functionNode : functionNodes)
            deviceNode.appendChild (functionNode.createCopy(), nullptr);
        contents.deviceNodes.add (deviceNode);
    }
}

Zandorvik::Device RegistryLoader::readDevice (const juce::var& element, const juce::String& folderPath)
{
    Zandorvik::Device device;
    device.folderPath = folderPath;

    auto* object = element.getDynamicObject();
    if (object == nullptr || element.isArray())
        return device;

    auto appendTexts = [] (const juce::var& value, juce::StringArray& target)
    {
        for (auto& item : *value.getArray())
            target.add (Conv::toText (item));
    };
    auto appendHex = [] (const juce::var& value, juce::Array<int>& target)
    {
        for (auto& item : *value.getArray())
            target.add (Conv::toHexadecimal (item));
    };

    for (auto& member : object->getProperties())
    {
        const auto key = member.name.toString();
        const auto& value = member.value;

        if (key == "devicename" && value.isString())        device.devicename = value.toString();
        else if (key == "aliasname" && value.isArray())     appendTexts (value, device.aliasname);
        else if (key == "aliasindfu" && value.isString())   device.aliasindfu = value.toString();
        else if (key == "listpid" && value.isArray())       appendHex (value, device.listpid);
        else if (key == "protocol" && Conv::isWholeNumber (value)) device.protocol = static_cast<int> (value);
        else if (key == "modelid" && value.isArray())       appendHex (value, device.modelid);
        else if (key == "deviceid" && value.isString())     device.deviceid = Conv::toHexadecimal (value);
        else if (key == "introimg" && value.isString())     device.introimg = folderPath + "/" + value.toString();
        else if (key == "cloudfamily" && value.isString())  device.cloudfamily = value.toString();
        else if (key == "cloudmodel" && value.isString())   device.cloudmodel = value.toString();
        else if (key == "type" && Conv::isWholeNumber (value)) device.type = static_cast<int> (value);
    }
    return device;
}

RegistryLoader::NamingRule RegistryLoader::namingRuleFor (const juce::String& functionName)
{
    using namespace Zandorvik;
    if (functionName == FUNCTION_GENERAL || functionName == FUNCTION_PATCH_SETTINGS)
        return NamingRule::a;
    if (functionName == FUNCTION_SEQUENCER)
        return NamingRule::b;
    return NamingRule::none;
}

bool RegistryLoader::readFunction (juce::DynamicObject& object, const juce::String& folderPath,
                                   Zandorvik::Function& function, juce::ValueTree& node)
{
    using namespace Zandorvik;
    const auto& members = object.getProperties();
    if (! members.contains ("name"))
        return false;

    function.name = Conv::toText (members["name"]);
    function.folderPath = folderPath;
    function.properties = members;
    node = juce::ValueTree (Tool::makeValidIdentifier (function.name));

    const auto& name = function.name;
    const bool isGeneral = name == FUNCTION_GENERAL;
    const bool isPatch = name == FUNCTION_PATCH_SETTINGS;
    const bool readsType = isGeneral || isPatch || name == FUNCTION_SEQUENCER || name == FUNCTION_POLYCHAIN
                           || name == FUNCTION_PRESET || name == FUNCTION_SAMPLE || name == FUNCTION_ATROPHY
                           || name == FUNCTION_UPDATE;
    const auto rule = namingRuleFor (name);

    for (auto& member : members)
    {
        const auto key = member.name.toString();
        const auto& value = member.value;

        if (key == "type" && readsType)                            function.type = Conv::toInteger (value);
        else if (key == "settings" && rule != NamingRule::none)    readSettings (value, rule, function, node);
        else if (key == "configpath" && (isGeneral || isPatch))    function.configpath = Conv::toText (value);
        else if (isGeneral && key == "showbutton")                 function.showbutton = Conv::toBoolean (value);
        else if (isGeneral && key == "keepalive")                  function.keepalive = Conv::toBoolean (value);
        else if (isGeneral && key == "factory_pattern")            function.factory_pattern = Conv::toBoolean (value);
        else if (isGeneral && key == "factory_pattern_filename")   function.factory_pattern_filename = Conv::toText (value);
    }
    return true;
}

void RegistryLoader::readSettings (const juce::var& settings, NamingRule rule, Zandorvik::Function& function, juce::ValueTree& node)
{
    if (! settings.isArray())
        return;
    for (auto& element : *settings.getArray())
    {
        auto* object = element.getDynamicObject();
        if (object == nullptr)
            continue;
        Zandorvik::Setting setting;
        if (! readSetting (*object, rule, setting))
            continue;
        node.appendChild (MasterDataTree::makeSettingNode (Zandorvik::Tool::makeValidIdentifier (setting.name), element), nullptr);
        function.settings.add (std::move (setting));
    }
}

bool RegistryLoader::readSetting (juce::DynamicObject& object, NamingRule rule, Zandorvik::Setting& setting)
{
    const auto& members = object.getProperties();

    for (auto& member : members)
    {
        const auto key = member.name.toString();
        const auto& value = member.value;

        if (key == "type")
        {
            setting.type = Conv::toText (value);
            const bool custom = setting.type == "custom";
            if (rule == NamingRule::a)
                setting.name = members.contains ("name") ? Conv::toText (members["name"]) : (custom ? juce::String() : setting.type);
            else
                setting.name = ! custom ? setting.type : (members.contains ("name") ? Conv::toText (members["name"]) : juce::String());
        }
        else if (key == "title")   setting.title = Conv::toText (value);
        else if (key == "index")   setting.index = Conv::toInteger (value);
        else if (key == "subtype") setting.subtype = Conv::toInteger (value);
        else if (key == "default") setting.defaultValue = Conv::toInteger (value);
        else if (key == "pkt")     setting.pkt = Conv::toInteger (value);
        else if (key == "spkt")    setting.spkt = Conv::toInteger (value);
        else if (key == "min")     setting.min = Conv::toInteger (value);
        else if (key == "max")     setting.max = Conv::toInteger (value);
        else if (key == "offset")  setting.offset = Conv::toInteger (value);
        else if (key == "control") setting.control = Conv::toText (value);
    }

    if (! members.contains ("min") && members.contains ("from"))
        setting.min = Conv::toInteger (members["from"]);
    if (! members.contains ("max") && members.contains ("to"))
        setting.max = Conv::toInteger (members["to"]);

    if (setting.name.isEmpty())
        return false;
    setting.properties = members;
    return true;
}

juce::StringArray RegistryLoader::buildKnownPortNames (const juce::Array<Zandorvik::Device>& devices)
{
    juce::StringArray names;
    for (auto& device : devices)
    {
        names.add (device.devicename);
        for (auto& alias : device.aliasname)
            if (! names.contains (alias))
                names.add (alias);
    }
    return names;
}

juce::Array<VMUARTDevices> RegistryLoader::buildSerialEntries (const juce::Array<Zandorvik::Device>& devices)
{
    juce::Array<VMUARTDevices> entries;
    for (auto& device : devices)
        if (device.type == 1 || device.type == 2)
            for (auto pid : device.listpid)
                entries.add ({ device.devicename, pid, {} });
    return entries;
}
