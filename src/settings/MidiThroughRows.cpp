#include "settings/MidiThroughRows.h"

#include <vector>

#include "settings/RowLine.h"
#include "settings/SettingRow.h"

namespace
{
constexpr int localControl = 97;

/** One on/off pair on its own line: toggles prefix + "0" (off) and prefix + "1" (on). */
struct TogglePair
{
    const char* lineTitle;
    const char* pairTitle; ///< null on the local control row
    const char* prefix;
    int radioGroup;
    const char* property;
    int payloadByte;
};

struct ThroughShape
{
    int type;
    int height;
    std::vector<TogglePair> pairs;
};

const std::vector<ThroughShape>& shapes()
{
    static const std::vector<ThroughShape> table {
        { 55, 105, { { "", "DIN to USB:", "indexm2u", 123, "valuem2u", 0 },
                     { "MIDI Through", "MIDI Soft Through:", "indexmst", 456, "valuemst", 1 },
                     { "", "USB to DIN:", "indexu2m", 789, "valueu2m", 2 } } },
        { 56, 70, { { "MIDI Through", "DIN to USB:", "indexm2u", 123, "valuem2u", 0 },
                    { "", "USB to DIN:", "indexu2m", 456, "valueu2m", 2 } } },
        { 57, 35, { { "MIDI Through", "DIN to USB:", "indexm2u", 123, "valuem2u", 0 } } },
        { localControl, 105, { { "Local Keyboard Mode", nullptr, "localkeyboardmode", 1234, "value", 0 },
                               { "DIN Local Control", nullptr, "dinlocalcontrol", 5678, "valuedin", 1 },
                               { "USB Local Control", nullptr, "usblocalcontrol", 6789, "valueusb", 2 } } },
    };
    return table;
}

const ThroughShape* shapeOf (int type)
{
    for (const auto& shape : shapes())
        if (shape.type == type)
            return &shape;
    return nullptr;
}

juce::String toggleId (const TogglePair& pair, int position) { return pair.prefix + juce::String (position); }

juce::ToggleButton* findToggle (const SettingRow& row, const TogglePair& pair, int position)
{
    return row.findChildAs<juce::ToggleButton> (toggleId (pair, position));
}
} // namespace

bool MidiThroughRows::build (SettingRow& row)
{
    const auto* shape = shapeOf (row.controlType);
    if (shape == nullptr)
        return false;
    const juce::StringArray texts = row.controlType == localControl ? row.options : juce::StringArray { "Disable", "Enable" };
    for (int line = 0; line < (int) shape->pairs.size(); ++line)
    {
        const auto& pair = shape->pairs[(size_t) line];
        const auto& rowLine = RowLine::at (line);
        (row.*rowLine.addTitle) (pair.lineTitle, 249);
        if (pair.pairTitle != nullptr)
            (row.*rowLine.addTitle) (pair.pairTitle, 150);
        for (int i = 0; i < texts.size(); ++i)
            (row.*rowLine.addComponent) (*row.generateToggleButtonByString (pair.radioGroup, toggleId (pair, i), texts[i]));
    }
    row.rowHeight = shape->height;
    RowLine::stackInMainBox (row, (int) shape->pairs.size());
    // The page gives the local control row its size.
    if (row.controlType != localControl)
    {
        row.setSize (row.getWidth(), row.rowHeight);
        row.layOutMainBox();
    }
    return true;
}

void MidiThroughRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    // A change of choice notifies the toggle turning off too; only the one now on acts.
    const auto* shape = shapeOf (row.controlType);
    if (shape == nullptr || ! button.getToggleState())
        return;
    SettingRow::Bytes data { 0, 0, 0 };
    for (const auto& pair : shape->pairs)
        if (auto* on = findToggle (row, pair, 1); on != nullptr && on->getToggleState())
            data.set (pair.payloadByte, 1);
    row.send (data);
}

void MidiThroughRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    const auto* shape = shapeOf (row.controlType);
    if (shape == nullptr)
        return;
    if (row.controlType == localControl)
        for (const auto& pair : shape->pairs)
            if (findToggle (row, pair, 0) == nullptr || findToggle (row, pair, 1) == nullptr)
                return;
    for (const auto& pair : shape->pairs)
        if (auto* toggle = findToggle (row, pair, (int) node[pair.property] != 0 ? 1 : 0))
            toggle->setToggleState (true, juce::dontSendNotification);
}
