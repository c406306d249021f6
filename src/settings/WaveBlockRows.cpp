/*
 * Serves rows whose values are entries of one shared array, ornaValues of the general controller.
 * The setting's "index" property names the entry, and an offset separates the stored value from
 * the one shown. A change in a list, toggle or number box is turned into a device value, and
 * write() stores it and sends the block. updateFromNode() reads the same array, not the node it is
 * given, so the array has to be current before a refresh.
 */
#include "settings/WaveBlockRows.h"

#include "devices/JsonValueConversion.h"
#include "settings/GeneralController.h"
#include "settings/ListRadioNumberRows.h"
#include "settings/SettingRow.h"

namespace
{
const juce::String defaultFormula { "{return 10*arg1+(arg2)}" };
/** Two entries of seven bits each. */
constexpr int largestTwoEntryValue = 0x3FFF;

// Text and floating-point values do not count, so integerProperty() gives 0 for "3" as text, just
// as for a missing property.
bool isInteger (const juce::var& value)
{
    return value.isInt() || value.isInt64();
}

/** A registry property that is an integer; 0 for anything else. */
int integerProperty (const SettingRow& row, const char* name)
{
    const auto value = row.settingProperty (name);
    return isInteger (value) ? (int) value : 0;
}

// The presence of "bytes" is what counts; its value is not looked at.
bool spansTwoEntries (const SettingRow& row)
{
    return row.setting != nullptr && row.setting->properties.contains ("bytes");
}

// Positions outside the block read as 0, and storeAt() ignores them, so the block never grows
// here.
int entryAt (const juce::Array<int>& block, int position)
{
    return juce::isPositiveAndBelow (position, block.size()) ? block[position] : 0;
}

void storeAt (juce::Array<int>& block, int position, int value)
{
    if (juce::isPositiveAndBelow (position, block.size()))
        block.set (position, value);
}

/** The value of the row's entry (or entries) as the row shows it. */
int shownValue (const SettingRow& row, const juce::Array<int>& block)
{
    const int n = integerProperty (row, "index");
    int v = entryAt (block, n);
    // The first entry carries the upper seven bits: entries 2 and 5 give 2 * 128 + 5 = 261. The
    // offset is added only after the two are joined.
    if (spansTwoEntries (row))
        v = v * 128 + (entryAt (block, n + 1) & 0x7F);
    return v + integerProperty (row, "offset");
}

/** Stores the device's value at the row's entry (or entries), held to what they can carry. */
void storeValue (const SettingRow& row, juce::Array<int>& block, int value)
{
    const int n = integerProperty (row, "index");
    if (spansTwoEntries (row))
    {
        // Limited before the split, so that both halves come from the same value: 300 is stored as
        // 2 and 44, 20000 is held to 16383 and stored as 127 and 127, and -5 as 0 and 0.
        const int v = juce::jlimit (0, largestTwoEntryValue, value);
        storeAt (block, n, (v >> 7) & 0x7F);
        storeAt (block, n + 1, v & 0x7F);
    }
    else
    {
        storeAt (block, n, SettingRow::dataByte (value));
    }
}
} // namespace

//==============================================================================
bool WaveBlockRows::build (SettingRow& row)
{
    row.addTitleLabelToRow (row.settingTitle(), 249);
    // A type not listed here gets its title alone, and the result is still true.
    switch (row.controlType)
    {
        case 93:
            row.comboBox.reset (row.generateComboBoxByStringArray ("myComboBox", row.options, 200));
            ListRadioNumberRows::place (row, *row.comboBox, 200);
            break;
        case 94: ListRadioNumberRows::addRadioToggles (row, 100); break;
        case 95: buildTwoLists (row); break;
        case 96: buildNumberBox (row); break;
        default: break;
    }
    row.layOutMainBox();
    return true;
}

void WaveBlockRows::buildTwoLists (SettingRow& row)
{
    // comboBoxChanged() finds the two lists by these identifiers, so both places must use the same
    // names.
    row.comboBox.reset (row.generateComboBoxByStringArray ("myComboBox", row.options, 200));
    row.secondComboBox.reset (row.generateComboBoxByStringArray ("myComboBox2", row.secondOptions, 200));
    row.addTitleLabelToRow (row.settingProperty ("sub_title1").toString(), 100);
    ListRadioNumberRows::place (row, *row.comboBox, 150);
    row.addTitleLabelToRow (row.settingProperty ("sub_title2").toString(), 100);
    ListRadioNumberRows::place (row, *row.secondComboBox, 150);
    // Applies to the item added last, the second list, so it has to follow its place() call.
    row.mainBox.items.getReference (row.mainBox.items.size() - 1).margin.left = 10.0f;
}

// Needs row.setting, which is read without a test. The limits are shifted to what the user sees: 0
// to 99 with an offset of 1 becomes 1 to 100, starting at 1. sliderValueChanged() takes the same
// offset off again.
void WaveBlockRows::buildNumberBox (SettingRow& row)
{
    const int offset = row.valueOffset;
    const int min = offset + row.setting->min;
    auto& box = ListRadioNumberRows::makeNumberBox (row, row.slider, {}, min, offset + row.setting->max, min);
    ListRadioNumberRows::place (row, box, box.getWidth());
}

//==============================================================================
void WaveBlockRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    if (row.controlType == 93)
    {
        // Position 3 with an offset of 1 is written as 2; shownValue() adds the offset back.
        write (row, box.getSelectedItemIndex() - integerProperty (row, "offset"));
        return;
    }
    if (row.controlType != 95)
        return;
    auto* general = SettingRow::generalController();
    auto* first = row.findChildAs<juce::ComboBox> ("myComboBox");
    auto* second = row.findChildAs<juce::ComboBox> ("myComboBox2");
    if (general == nullptr || first == nullptr || second == nullptr)
        return;
    // The units list is read back with "offset2" added: it is taken off before the formula.
    const int units = juce::jmax (0, second->getSelectedItemIndex() - integerProperty (row, "offset2"));
    // With the default formula and no offsets, positions 4 and 7 give 10 * 4 + 7 = 47. A list
    // without a selection reports -1 and counts as 0.
    write (row, evaluateFormula (row, *general, juce::jmax (0, first->getSelectedItemIndex()), units)
                    - integerProperty (row, "offset"));
}

bool WaveBlockRows::sliderValueChanged (SettingRow& row, juce::Slider& slider)
{
    if (row.controlType != 96)
        return false;
    write (row, (int) slider.getValue() - row.valueOffset);
    return true;
}

void WaveBlockRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    // Both click events of a change of choice act: the old position is sent, then the new one.
    const int t = row.toggleButtons.indexOf (dynamic_cast<juce::ToggleButton*> (&button));
    // A button that is not among the toggles has position -1 and writes nothing.
    if (row.controlType == 94 && t >= 0)
        write (row, t - integerProperty (row, "offset"));
}

// The two numbers reach the formula as its arguments in this order. A "func" property that is not
// a string means the default formula. Without an evaluator, or when it throws a std::exception,
// the result is 0 and the caller carries on with that.
int WaveBlockRows::evaluateFormula (SettingRow& row, GeneralController& general, int first, int second)
{
    const auto func = row.settingProperty ("func");
    const auto body = func.isString() ? func.toString() : defaultFormula;
    if (general.evaluator == nullptr)
        return 0;
    try
    {
        return JsonValueConversion::toInteger (general.evaluator->executeWithFunctionConstructor (body, { first, second }));
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

void WaveBlockRows::write (SettingRow& row, int deviceValue)
{
    auto* general = SettingRow::generalController();
    if (general == nullptr)
        return;
    // Stored before sending, because the send call is given no value. Only the row's own entry, or
    // its pair, is changed here.
    storeValue (row, general->ornaValues, deviceValue);
    general->sendWaveGlobalParametersBlock();
}

//==============================================================================
void WaveBlockRows::updateFromNode (SettingRow& row, const juce::ValueTree&)
{
    auto* general = SettingRow::generalController();
    if (general == nullptr)
        return;
    const int v = shownValue (row, general->ornaValues);
    switch (row.controlType)
    {
        case 93: ListRadioNumberRows::selectPosition (row.comboBox.get(), v); break;
        case 94:
            // At most one toggle matches; a value outside the positions switches them all off.
            for (int i = 0; i < row.toggleButtons.size(); ++i)
                row.toggleButtons[i]->setToggleState (i == v, juce::dontSendNotification);
            break;
        case 95:
        {
            // Undoes the default formula: 47 shows 4 and 7, and with an "offset2" of 1 the second
            // list shows position 8. Values below 10, negative ones included, leave the first list
            // at 0.
            const int tens = v < 10 ? 0 : v / 10;
            int units = v < 10 ? v : v % 10;
            if (isInteger (row.settingProperty ("offset2")))
                units = juce::jmax (0, units + integerProperty (row, "offset2"));
            ListRadioNumberRows::selectPosition (row.comboBox.get(), tens);
            ListRadioNumberRows::selectPosition (row.secondComboBox.get(), units);
            break;
        }
        case 96:
            if (row.slider != nullptr)
                row.slider->setValue (v, juce::dontSendNotification);
            break;
        default: break;
    }
}
