#include "settings/CsvNumericRows.h"

#include "devices/DuktapeEngineFormulaSource.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int numericRowHeight = 30;
constexpr int commandPacket = 116;
constexpr int commandSubPacket = 16;

bool has (const juce::var& definition, const char* key)
{
    auto* object = definition.getDynamicObject();
    return object != nullptr && object->hasProperty (key);
}

juce::String titleOf (const juce::var& definition)
{
    return has (definition, "title") ? definition["title"].toString() : juce::String ("Title");
}

/** The definition's "min" to "max" in steps of 1; a reversed range is taken as empty. */
void setRangeFrom (juce::Slider& slider, const juce::var& definition)
{
    const double minimum = definition["min"];
    const double maximum = definition["max"];
    slider.setRange (minimum, juce::jmax (minimum, maximum), 1.0);
}

/** Adds a control to mainBox: 30 high at least, as wide as given, after a left margin. */
void place (SettingRow& row, juce::Component& control, float minWidth, float leftMargin)
{
    row.addAndMakeVisible (control);
    row.mainBox.items.add (juce::FlexItem (control).withMinWidth (minWidth).withMinHeight ((float) numericRowHeight)
                               .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, leftMargin)));
}

/** The entry the row's "index" addresses; null without "index" or outside the table. */
const juce::var* entryFor (const SettingRow& row, juce::Array<juce::var>& table)
{
    if (! has (row.definition, "index"))
        return nullptr;
    const int i = row.definition["index"].toString().getIntValue();
    return juce::isPositiveAndBelow (i, table.size()) ? &table.getReference (i) : nullptr;
}

/** The command of a "cmd" text such as "0x48" or "1A" (its low eight bits); -1 when the text
    is not hexadecimal or the byte does not fit a SysEx data byte. */
int commandByteOf (const juce::var& definition)
{
    auto text = definition["cmd"].toString().trim();
    if (text.startsWithIgnoreCase ("0x"))
        text = text.substring (2);
    if (text.isEmpty() || ! text.containsOnly ("0123456789abcdefABCDEF"))
        return -1;
    const int command = text.getHexValue32() & 0xFF;
    return command <= 0x7F ? command : -1;
}

juce::String unitTextOf (const juce::var& definition)
{
    const auto unit = definition["unit"].toString();
    if (unit.isEmpty())
        return {};
    const auto spaced = " " + unit;
    const auto name = spaced.trim();
    if (name == "percent")
        return "%";
    if (name == "percent per s")
        return "%/s";
    return spaced;
}

const juce::StringArray& letterItems()
{
    static const auto letters = juce::StringArray::fromTokens ("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T", ",", "");
    return letters;
}

const juce::StringArray& numberItems()
{
    static const auto numbers = juce::StringArray::fromTokens ("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", ",", "");
    return numbers;
}
} // namespace

//==============================================================================
void CsvNumericRows::buildFromDefinition (SettingRow& row)
{
    row.mainBox.flexDirection = juce::FlexBox::Direction::row;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    row.setBounds (0, 0, row.rowWidth, numericRowHeight);

    switch (row.controlType)
    {
        case 41: buildSpinBox (row, 10.0f); break;
        case 42: buildKnob (row); break;
        case 43: buildSlider (row); break;
        case 44: buildComboSpinBox (row); break;
        case 52: buildSpinBox (row, 0.0f); break;
        default: break;
    }
    row.layOutMainBox();
}

void CsvNumericRows::buildSpinBox (SettingRow& row, float leftMargin)
{
    row.addTitleLabelToRow (titleOf (row.definition), 249);
    row.slider = std::make_unique<juce::Slider>();
    auto& spin = *row.slider;
    setRangeFrom (spin, row.definition);
    spin.setPopupMenuEnabled (true);
    spin.setValue (0.0, juce::dontSendNotification);
    row.setStyleForSliderIncDec (spin);
    // The number changes with the buttons only.
    spin.setTextBoxIsEditable (false);
    place (row, spin, (float) spin.getWidth(), leftMargin);
}

void CsvNumericRows::buildSlider (SettingRow& row)
{
    const auto title = titleOf (row.definition);
    row.addTitleLabelToRow (title, 249);
    row.slider = std::make_unique<juce::Slider>();
    auto& bar = *row.slider;
    setRangeFrom (bar, row.definition);
    bar.setPopupMenuEnabled (true);
    bar.setValue (0.0, juce::dontSendNotification);
    bar.setColour (juce::Slider::backgroundColourId, greyColour700);
    bar.setColour (juce::Slider::textBoxTextColourId, greyColour200);
    bar.setColour (juce::Slider::textBoxBackgroundColourId, greyColour800);
    bar.setColour (juce::Slider::textBoxOutlineColourId, greyColour700);
    bar.setColour (juce::Slider::trackColourId, themeColour500);
    bar.setColour (juce::Slider::thumbColourId, greyColour200);
    bar.setSliderStyle (juce::Slider::LinearHorizontal);
    if (title.contains ("Keybed") || title.contains ("Legato"))
        bar.setColour (juce::Slider::trackColourId, themeColour800);
    if (title.contains ("Keybed"))
        bar.setTextValueSuffix ("%");
    bar.setTextBoxStyle (juce::Slider::TextBoxLeft, true, 100, 28);
    bar.setBounds (0, 0, 300, numericRowHeight);
    bar.setLookAndFeel (row.lookAndFeel.get());
    // Written once, when the mouse is released: a drag makes one device write.
    bar.onDragEnd = [&row] { row.writeCsvEntryValue ((int) row.slider->getValue()); };
    place (row, bar, 300.0f, 10.0f);
}

void CsvNumericRows::buildKnob (SettingRow& row)
{
    const auto& definition = row.definition;
    row.addTitleLabelToRowWithTooltip (titleOf (definition), definition["description"].toString());
    row.linearBar = std::make_unique<CustomizedLinearBar>();
    auto& knob = *row.linearBar;
    knob.setBounds (0, 0, 330, numericRowHeight);
    knob.minimum = definition["min"];
    knob.maximum = definition["max"];
    knob.step = 1.0;
    setRangeFrom (knob.slider, definition);
    knob.slider.coarseMode = definition["valueType"].toString() == "scalar"
                             && definition["align"].toString().getIntValue() == 14;

    const auto expression = definition["fmt"].toString();
    if (expression.isNotEmpty())
    {
        // Only the variable x becomes arg1, never an x inside a longer name (Math.exp, max).
        knob.formula = " {return " + FormulaSource::renameIdentifier (expression, "x", "arg1") + "}";
    }
    // The new range may have moved the thumb; the label shows where it now stands.
    knob.updateTextLabel();
    knob.unitText = unitTextOf (definition);
    knob.onValueChange = [&row] (int value) { row.writeCsvEntryValue (value); };
    place (row, knob, (float) knob.getWidth(), 0.0f);
}

void CsvNumericRows::buildComboSpinBox (SettingRow& row)
{
    row.addTitleLabelToRow (titleOf (row.definition), 249);
    struct ListPart
    {
        std::unique_ptr<juce::ComboBox>& box;
        const char* name;
        const juce::StringArray& items;
        float minWidth, leftMargin;
    };
    for (const auto& part : { ListPart { row.comboBox, "myComboBox1", letterItems(), 100.0f, 10.0f },
                              ListPart { row.secondComboBox, "myComboBox2", numberItems(), 95.0f, 5.0f } })
    {
        part.box = std::make_unique<juce::ComboBox> (part.name);
        auto& list = *part.box;
        for (int i = 0; i < part.items.size(); ++i)
            list.addItem (part.items[i], i + 1);
        list.setBounds (0, 0, 100, numericRowHeight);
        row.setStyleForComboBox (list);
        list.setSelectedItemIndex (0, juce::dontSendNotification);
        list.onChange = [&row] { writeLetterAndNumber (row); };
        place (row, list, part.minWidth, part.leftMargin);
    }
}

//==============================================================================
bool CsvNumericRows::sliderValueChanged (SettingRow& row, juce::Slider& changed)
{
    if (row.controlType == 41)
        row.writeCsvEntryValue ((int) changed.getValue());
    else if (row.controlType == 52)
        sendCommand (row, (int) changed.getValue());
    return true;
}

void CsvNumericRows::sendCommand (SettingRow& row, int value)
{
    if (! has (row.definition, "cmd"))
        return;
    const int command = commandByteOf (row.definition);
    if (command < 0)
        return;
    row.send (commandPacket, commandSubPacket, { (juce::uint8) command, (juce::uint8) juce::jlimit (0, 127, value) });
}

void CsvNumericRows::writeLetterAndNumber (SettingRow& row)
{
    const int letter = row.comboBox->getSelectedItemIndex();
    const int number = row.secondComboBox->getSelectedItemIndex();
    if (letter >= 0 && number >= 0)
        row.writeCsvEntryValue (packLetterAndNumber (letter, number));
}

//==============================================================================
void CsvNumericRows::updateFromTable (SettingRow& row, juce::Array<juce::var>& table)
{
    if (row.controlType == 52)
    {
        // Only an object entry carries the VESKAR value; any other entry leaves the box as it is.
        const int i = row.definition["index"].toString().getIntValue();
        if (juce::isPositiveAndBelow (i, table.size()) && table[i].getDynamicObject() != nullptr)
            row.slider->setValue (SettingRow::entryNumber (table[i]), juce::dontSendNotification);
        return;
    }

    const auto* entry = entryFor (row, table);
    if (entry == nullptr)
        return;
    const int number = SettingRow::entryNumber (*entry);
    switch (row.controlType)
    {
        case 41:
        case 43: row.slider->setValue (number, juce::dontSendNotification); break;
        case 42: row.linearBar->setValue (number); break;
        case 44:
            row.comboBox->setSelectedItemIndex ((number >> 8) & 255, juce::dontSendNotification);
            row.secondComboBox->setSelectedItemIndex (number & 255, juce::dontSendNotification);
            break;
        default: break;
    }
}
