/*
 * Serves three kinds of row, told apart by controlType: trigger source lists, the CV set mode
 * toggles and the quantize number boxes. build() makes the controls and lays them out in the row.
 * A change in a trigger list goes out as two data values through the row, a click on a mode toggle
 * as a MIDI control change. updateFromNode() shows stored values in the lists and boxes, which it
 * finds again by the identifiers given to them in build().
 */
#include "settings/TriggerCvQuantizeRows.h"

#include "core/CoreController.h"
#include "devices/ToolIdentifiers.h"
#include "settings/GeneralController.h"
#include "settings/RowDataBytes.h"
#include "settings/RowLine.h"
#include "settings/SettingRow.h"

namespace
{
bool isTriggerSource (int type) { return type >= 28 && type <= 30; }
bool isQuantize (int type) { return type == 72 || type == 73; }
constexpr int cvSetMode = 54;

/** The lists of the trigger-out source rows, one per line: type 28 has the first, 29 the first
    two, 30 all three. */
struct TriggerList
{
    const char* identifier;
    const char* caption;
    int firstByte;
    const char* property;
};

const TriggerList triggerLists[] = {
    { "triggeroutsource", "Trigger Out 1:", 0, "value" },
    { "triggeroutsourceex", "Trigger Out 2:", 1, "valueex" },
    { "triggeroutsourceexex", "Trigger Out 3:", 2, "valueexex" },
};

struct TriggerShape
{
    int lists;
    int width;
    int height;
    float bottomMargin;
};

// The table starts at type 28, so callers test isTriggerSource() first: type 30 takes entry 2,
// three lists in a row of 800 by 105.
const TriggerShape& triggerShape (int type)
{
    static const TriggerShape shapes[] = { { 1, 760, 35, 2.0f }, { 2, 760, 70, 2.0f }, { 3, 800, 105, 3.0f } };
    return shapes[type - 28];
}

void buildTriggerSources (SettingRow& row)
{
    const auto& shape = triggerShape (row.controlType);
    for (int i = 0; i < shape.lists; ++i)
    {
        // Type 28's one list is captioned for the third output; its payload still names output 0.
        const juce::String caption = row.controlType == 28 ? "Trigger Out 3:" : triggerLists[i].caption;
        RowLine::addTitledList (row, i, caption, triggerLists[i].identifier, row.options, 150);
    }
    row.setSize (shape.width, shape.height);
    row.rowHeight = shape.height;
    RowLine::stackInMainBox (row, shape.lists, 2.0f, shape.bottomMargin);
    row.layOutMainBox();
}

// Sends the output number and the list position. The box's identifier tells which output it
// belongs to: the third item of "triggeroutsourceex" gives 1, 2. Nothing is sent when
// RowDataBytes::of() yields no data.
void sendTriggerSource (SettingRow& row, juce::ComboBox& box)
{
    int firstByte = 0;
    for (int i = 0; i < triggerShape (row.controlType).lists; ++i)
        if (box.getComponentID() == triggerLists[i].identifier)
            firstByte = triggerLists[i].firstByte;
    if (auto data = RowDataBytes::of ({ firstByte, box.getSelectedItemIndex() }))
        row.send (*data);
}

void showTriggerSources (SettingRow& row, const juce::ValueTree& node)
{
    // A property the node lacks converts to 0 and selects the first item. The silent update keeps
    // a refresh from coming back through comboBoxChanged() as a new message.
    for (int i = 0; i < triggerShape (row.controlType).lists; ++i)
        if (auto* box = row.findChildAs<juce::ComboBox> (triggerLists[i].identifier))
            box->setSelectedItemIndex ((int) node[triggerLists[i].property], juce::dontSendNotification);
}

void buildCvSetMode (SettingRow& row)
{
    row.addTitleLabelToRow (row.settingTitle(), 249);
    for (const auto& option : row.options)
    {
        // sendCvSetMode() takes the choice from the toggle's position in row.toggleButtons, so the
        // order of the options decides which controller is sent.
        auto* toggle = row.generateToggleButtonByString (1234, {}, option);
        row.mainBox.items.add (juce::FlexItem (*toggle).withMinWidth (100.0f).withMinHeight (30.0f));
    }
    row.layOutMainBox();
}

/** Every click event sends, the one of the toggle turning off too: a change of choice sends the
    old toggle's message, then the new one's. */
void sendCvSetMode (SettingRow& row, juce::Button& button)
{
    if (row.setting == nullptr)
        return;
    // A button that is not one of the row's toggles gives -1, which the range test below turns
    // away.
    const int position = row.toggleButtons.indexOf (dynamic_cast<juce::ToggleButton*> (&button));
    // The channel is not a control of this row: it comes from the stored node found under the
    // setting's name, hence the null test above.
    const auto node = GeneralController::getValueByIdFromMasterData (Zandorvik::Tool::makeValidIdentifier (row.setting->name));
    const int channel = (int) node["valuein"];
    // Only channels 1 to 16 make a control change ("All" and "Out" are list positions 16 and 17),
    // and only 126 and 127 are controllers of this mode.
    if (! juce::isPositiveAndBelow (channel, 16) || ! juce::isPositiveAndBelow (position, 2))
        return;
    // JUCE counts MIDI channels from 1, the stored value from 0: stored 4 with the second toggle
    // sends controller 127, value 0, on channel 5.
    if (auto* core = CoreController::getInstanceIfExists())
        core->sendMidiMessageNow (juce::MidiMessage::controllerEvent (channel + 1, 0x7E + position, 0));
}

/** A quantize box with its margins. */
constexpr float quantizeBoxSpan = 2.0f + 200.0f + 10.0f;

void buildQuantize (SettingRow& row)
{
    row.addTitleLabelToRow (row.settingTitle(), 249);
    // Two boxes share a line and an odd one gets a line of its own: 5 options make 3 lines, 105
    // pixels.
    row.rowHeight = 35 * ((row.options.size() + 1) / 2);
    for (const auto& entry : row.options)
    {
        auto* box = new ValueBox (entry, 0, 16);
        row.ownedComponents.add (box);
        box->setBounds (0, 0, 200, 30);
        // The row itself listens to the box; this family has no handler for quantize changes.
        box->addListener (&row);
        row.addAndMakeVisible (box);
        row.firstRowBox.items.add (juce::FlexItem (*box).withMinWidth (200.0f).withMinHeight (30.0f)
                                       .withMargin (juce::FlexItem::Margin (0.0f, 10.0f, 0.0f, 2.0f)));
    }
    // Two boxes to a line, as the row's height reserves: a third would stick out of the row.
    row.mainBox.items.add (juce::FlexItem (row.firstRowBox).withMinWidth (2.0f * quantizeBoxSpan + 4.0f).withMinHeight ((float) row.rowHeight)
                               .withMargin (juce::FlexItem::Margin (2.0f, 4.0f, 4.0f, 4.0f)));
    row.setSize (760, row.rowHeight);
    row.layOutMainBox();
}

/** A whole number, or 0 for anything else. */
int numberOrZero (const juce::String& text)
{
    // Spaces around the number and one leading minus are allowed: " -12 " gives -12, while "1.5",
    // "+3" and an empty text give 0.
    const auto trimmed = text.trim();
    const auto digits = trimmed.startsWithChar ('-') ? trimmed.substring (1) : trimmed;
    return digits.isNotEmpty() && digits.containsOnly ("0123456789") ? trimmed.getIntValue() : 0;
}

void showQuantize (SettingRow& row, const juce::ValueTree& node)
{
    // Pieces and boxes are matched by position. StringArray returns an empty string past its end,
    // so boxes without a piece are set to 0: "5,x" over three boxes shows 5, 0, 0.
    const auto pieces = juce::StringArray::fromTokens (node["value"].toString(), ",", "");
    for (int k = 0; k < row.options.size(); ++k)
        if (auto* box = row.findChildAs<ValueBox> (row.options[k]))
            box->setValue (numberOrZero (pieces[k]));
}
} // namespace

bool TriggerCvQuantizeRows::build (SettingRow& row)
{
    if (isTriggerSource (row.controlType))
        buildTriggerSources (row);
    else if (row.controlType == cvSetMode)
        buildCvSetMode (row);
    else if (isQuantize (row.controlType))
        buildQuantize (row);
    else
        return false;
    return true;
}

void TriggerCvQuantizeRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    if (isTriggerSource (row.controlType))
        sendTriggerSource (row, box);
}

void TriggerCvQuantizeRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    if (row.controlType == cvSetMode)
        sendCvSetMode (row, button);
}

void TriggerCvQuantizeRows::updateFromNode (SettingRow& row, const juce::ValueTree& node)
{
    // The CV set mode row takes nothing from the node; its toggles stay as they are.
    if (isTriggerSource (row.controlType))
        showTriggerSources (row, node);
    else if (isQuantize (row.controlType))
        showQuantize (row, node);
}
