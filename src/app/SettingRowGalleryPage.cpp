#include "app/SettingRowGalleryPage.h"

#include "core/CoreController.h"
#include "devices/Constants.h"
#include "devices/JsonText.h"
#include "devices/MasterDataTree.h"
#include "devices/ToolCsv.h"
#include "devices/ToolCsvKem27.h"
#include "devices/ToolCsvVeskar.h"
#include "devices/ToolIdentifiers.h"
#include "settings/DefinitionTableFile.h"
#include "widgets/ThemeColours.h"

namespace
{
constexpr int rowGap = 12;

struct SampleSetting
{
    const char* key;
    int subtype;
    const char* properties; // JSON object
};

// Kinds no shipped model uses, so that the page shows every family.
const SampleSetting extraKinds[] = {
    { "channel", 0, "{}" },
    { "channel", 1, "{}" },
    { "channel", 4, "{}" },
    { "channel", 5, R"({"inlist":["USB","DIN","All"]})" },
    { "clock", 1, "{}" },
    { "clock", 2, "{}" },
    { "clock", 5, "{}" },
    { "clock", 7, "{}" },
    { "arp_clock_division", 0, "{}" },
    { "clock_in_polarity", 0, "{}" },
    { "triggeroutsource", 0, R"({"labels":"Clock,Reset,Accent"})" },
    { "cvsetmode", 0, R"({"optionlabel":"Gate,Trigger"})" },
    { "quantize", 0, R"({"labels":"CV 1,CV 2,CV 3"})" },
    { "midithrough", 0, "{}" },
    { "localkeyboardmodeex", 0, "{}" },
    { "pitchbend", 0, "{}" },
    { "multitrigger", 0, "{}" },
    { "multitrigger", 1, "{}" },
    { "multitrigger", 3, "{}" },
    { "velocity", 1, "{}" },
    { "voicenotemap", 0, R"({"labels":"BD,SD,HH"})" },
    { "custom", 0, R"({"control":"radiobutton_l","optionlabel":"Short,Medium,Long"})" },
    { "custom", 0, R"({"control":"combo_slider","optionlabel":"Rate,Depth"})" },
    { "custom", 0, R"({"control":"spinbox"})" },
};

juce::var parseObject (const char* json)
{
    juce::var value;
    return JsonText::parse (juce::String (json), value).wasOk() && value.isObject() ? value : juce::var (new juce::DynamicObject());
}
} // namespace

SettingRowGalleryPage::SettingRowGalleryPage()
{
    addRegistryRows();
    addSampleRows();
    addDefinitionRows();
    int height = 0;
    for (auto* row : rows)
        height += juce::jmax (0, row->rowHeight) + rowGap;
    setSize (800, height);
}

SettingRowGalleryPage::~SettingRowGalleryPage()
{
    // Rows hold references into the settings and nodes below.
    rows.clear();
}

juce::Array<int> SettingRowGalleryPage::shownControlTypes() const
{
    juce::Array<int> types;
    std::function<void (const SettingRow&)> collect = [&] (const SettingRow& row)
    {
        types.add (row.controlType);
        for (auto* child : row.ownedComponents)
            if (auto* childRow = dynamic_cast<const SettingRow*> (child))
                collect (*childRow);
    };
    for (auto* row : rows)
        collect (*row);
    return types;
}

void SettingRowGalleryPage::addHeader (const juce::String& title)
{
    rows.add (new SettingRow (title, 12, 0));
    addAndMakeVisible (rows.getLast());
}

void SettingRowGalleryPage::addRegistryRow (Zandorvik::Setting& setting, juce::ValueTree node)
{
    const auto kind = setting.type + "/" + juce::String (setting.subtype) + "/" + setting.control
                      + "/" + setting.properties["control"].toString();
    if (shownKinds.contains (kind))
        return;
    shownKinds.add (kind);
    nodes.push_back (node);
    rows.add (new SettingRow (setting, nodes.back()));
    addAndMakeVisible (rows.getLast());
}

void SettingRowGalleryPage::addRegistryRows()
{
    auto* core = CoreController::getInstance();
    for (auto& device : core->deviceList)
    {
        auto* function = core->findFunction (device.devicename, Zandorvik::FUNCTION_GENERAL);
        if (function == nullptr || function->settings.isEmpty())
            continue;
        for (auto& setting : function->settings)
            addRegistryRow (setting, MasterDataTree::findSettingNode (core->masterData, device.devicename, Zandorvik::FUNCTION_GENERAL,
                                                                     Zandorvik::Tool::makeValidIdentifier (setting.name)));
    }
}

void SettingRowGalleryPage::addSampleRows()
{
    addHeader ("Further setting kinds");
    for (const auto& sample : extraKinds)
    {
        Zandorvik::Setting setting;
        setting.type = sample.key;
        setting.name = juce::String (sample.key) + " " + juce::String (sample.subtype);
        setting.subtype = sample.subtype;
        const auto object = parseObject (sample.properties);
        setting.properties = object.getDynamicObject()->getProperties();
        setting.control = setting.properties["control"].toString();
        sampleSettings.push_back (setting);
        addRegistryRow (sampleSettings.back(), {});
    }
}

void SettingRowGalleryPage::addDefinitionRows()
{
    auto* core = CoreController::getInstance();
    for (auto& device : core->deviceList)
    {
        for (const auto& name : { Zandorvik::FUNCTION_GENERAL, Zandorvik::FUNCTION_PATCH_SETTINGS })
        {
            auto* function = core->findFunction (device.devicename, name);
            if (function == nullptr)
                continue;
            const auto table = findDefinitionTableFile (*function, name == Zandorvik::FUNCTION_GENERAL ? "configpath" : "patchsettingspath");
            if (! table.existsAsFile())
                continue;
            juce::Array<juce::var> items, values;
            const auto lines = Zandorvik::Tool::readCSV (table);
            if (function->type == 4)
                Zandorvik::Tool::parseCSVFile_VESKAR (lines, lines.size(), name, items, values);
            else if (device.devicename == "Kem 27")
                Zandorvik::Tool::parseCSVFile_KEM27 (lines, lines.size(), name, items, values);
            else
                Zandorvik::Tool::parseCSVFile (lines, lines.size(), name, items, values);
            if (items.isEmpty())
                continue;
            addHeader (device.devicename + " " + name);
            for (const auto& item : items)
            {
                rows.add (new SettingRow (item, 800, 400, {}, ROW_PAGE_GLOBAL));
                addAndMakeVisible (rows.getLast());
            }
        }
    }
}

void SettingRowGalleryPage::paint (juce::Graphics& g)
{
    g.fillAll (Zandorvik::greyColour900);
}

void SettingRowGalleryPage::resized()
{
    int y = 0;
    for (auto* row : rows)
    {
        const int h = juce::jmax (0, row->rowHeight);
        row->setBounds (0, y, row->getWidth() > 0 ? row->getWidth() : 800, h);
        y += h + rowGap;
    }
}
