/*
 * Builds a row that edits one modulation bus: an amount slider above a source list and a
 * destination list. isModMatrixBus recognises a suitable definition, and buildFromDefinition sorts
 * its three members into the row's entries before it creates controls that read and write through
 * them. User changes go out through writeModMatrixValue; updateFromTable brings stored values back
 * without notifications, so a refresh is not written out again. The list texts are cached in the
 * core and shared by all bus rows of one model.
 */
#include "settings/ModMatrixBusRows.h"

#include "core/CoreController.h"
#include "devices/ModMatrixTitles.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int busRowHeight = 64;
// Shifts the signed amount to a value that is never negative: -128 is stored as 0, 0 as 128 and
// 127 as 255. Writing adds it and reading subtracts it, so both places must change together.
constexpr int amountOffset = 128;
// Wide enough for both lists and the gap between them: 218 + 10 + 218 = 446.
constexpr float busPartWidth = 446.0f;
constexpr float busPartHeight = 26.0f;
constexpr float busListWidth = 218.0f;

/** One title list of the current model. The core keeps the lists once read; they are read
    again for another model, and while they are empty. */
juce::StringArray busTitles (juce::StringArray CoreController::*list, const juce::String& keySuffix)
{
    // The pointer to member selects which of the core's two lists to fill, so sources and
    // destinations share this code. Without a core the result is empty, and makeBusList falls back
    // to the member's own texts.
    auto* core = CoreController::getInstanceIfExists();
    if (core == nullptr)
        return {};
    const auto model = core->getDeviceByName (core->currentDeviceName).cloudmodel;
    // One model mark covers both lists, so both are cleared together. If only the requested one
    // were cleared, the other would keep the old model's titles while the mark said they were
    // current.
    if (core->modTitlesCloudModel != model)
    {
        core->modSourceTitles.clear();
        core->modDestinationTitles.clear();
        core->modTitlesCloudModel = model;
    }
    auto& titles = core->*list;
    // A decode that yields nothing leaves the list empty, so the next row that asks tries again.
    if (titles.isEmpty())
        titles = ModMatrixTitles::decode (core->getStringFromAppProperties (model + keySuffix));
    return titles;
}

juce::FlexItem busItem (juce::Component& control, float minWidth, juce::FlexItem::Margin margin)
{
    return juce::FlexItem (control).withMinWidth (minWidth).withMinHeight (busPartHeight).withMargin (margin);
}
} // namespace

juce::String modMatrixBusDigits (const juce::String& cName)
{
    if (! cName.startsWith ("mmBus"))
        return {};
    // 5 is the length of "mmBus". The digits end at the first other character, which leaves the
    // suffix out.
    return cName.substring (5).initialSectionContainingOnly ("0123456789");
}

bool ModMatrixBusRows::isModMatrixBus (const juce::var& definition)
{
    // getArray gives null when "value" is not an array, so ordinary single settings are turned
    // away here. Only the count and the bus digits are tested; the roles are sorted out later by
    // takeMembers.
    const auto* members = definition["value"].getArray();
    if (members == nullptr || members->size() != 3)
        return false;
    for (const auto& member : *members)
        if (modMatrixBusDigits (member["cName"].toString()).isEmpty())
            return false;
    return true;
}

void ModMatrixBusRows::writeModMatrixValue (SettingRow& row, const juce::var& member, int value)
{
    row.writeCsvEntryValue (member, value);
}

//==============================================================================
void ModMatrixBusRows::buildFromDefinition (SettingRow& row)
{
    row.mainBox.flexDirection = juce::FlexBox::Direction::row;
    row.mainBox.alignItems = juce::FlexBox::AlignItems::center;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    row.setBounds (0, 0, row.rowWidth, busRowHeight);

    // Must come before the title and the controls: the bus number is read from the source entry,
    // and both lists may take their texts from their entries.
    takeMembers (row);
    const int bus = modMatrixBusDigits (row.modSourceEntry["cName"].toString()).getIntValue();
    row.addTitleLabelToRow ("Mod Matrix " + juce::String (bus), 140);

    row.firstRowBox.flexDirection = juce::FlexBox::Direction::column;
    row.firstRowBox.alignItems = juce::FlexBox::AlignItems::flexStart;
    row.firstRowBox.justifyContent = juce::FlexBox::JustifyContent::center;
    buildAmountSlider (row);

    row.secondRowBox.flexDirection = juce::FlexBox::Direction::row;
    row.secondRowBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;

    row.comboBox = makeBusList (row, row.modSourceEntry,
                                busTitles (&CoreController::modSourceTitles, ModMatrixTitles::sourcesKeySuffix));
    // The callback refers to the row, which owns the combo box, and looks the entry up when it
    // runs. An index of -1, meaning no selection, is not written.
    row.comboBox->onChange = [&row]
    {
        if (const int chosen = row.comboBox->getSelectedItemIndex(); chosen >= 0)
            writeModMatrixValue (row, row.modSourceEntry, chosen);
    };
    row.addAndMakeVisible (*row.comboBox);
    row.secondRowBox.items.add (busItem (*row.comboBox, busListWidth, { 0.0f, 10.0f, 0.0f, 0.0f }));

    row.secondComboBox = makeBusList (row, row.modDestinationEntry,
                                      busTitles (&CoreController::modDestinationTitles, ModMatrixTitles::destinationsKeySuffix));
    row.secondComboBox->onChange = [&row]
    {
        if (const int chosen = row.secondComboBox->getSelectedItemIndex(); chosen >= 0)
            writeModMatrixValue (row, row.modDestinationEntry, chosen);
    };
    row.addAndMakeVisible (*row.secondComboBox);
    row.secondRowBox.items.add (busItem (*row.secondComboBox, busListWidth, {}));

    // The line with the two lists is nested as the second item of the column, below the slider.
    // The boxes are held by reference, which works because they belong to the row.
    row.firstRowBox.items.add (juce::FlexItem (row.secondRowBox).withMinWidth (busPartWidth).withMinHeight (busPartHeight));
    // The height of 56 is the slider's 26, its bottom margin of 4 and the lists' 26.
    row.mainBox.items.add (juce::FlexItem (row.firstRowBox).withMinWidth (busPartWidth).withMinHeight (56.0f)
                               .withMargin ({ 0.0f, 0.0f, 0.0f, 10.0f }));
    row.layOutMainBox();
    // Comes last because updateFromTable uses the slider and both lists without testing for null.
    row.updateData();
}

void ModMatrixBusRows::takeMembers (SettingRow& row)
{
    const auto* members = row.definition["value"].getArray();
    if (members == nullptr)
        return;
    // The role follows from the end of the cName, in either case, so the members may come in any
    // order. For example, "mmBus12Dest" becomes the destination entry. A member with another
    // ending is ignored.
    for (const auto& member : *members)
    {
        const auto cName = member["cName"].toString();
        if (cName.endsWithIgnoreCase ("Src"))
            row.modSourceEntry = member;
        else if (cName.endsWithIgnoreCase ("Dest"))
            row.modDestinationEntry = member;
        else if (cName.endsWithIgnoreCase ("Amt"))
            row.modAmountEntry = member;
    }
}

void ModMatrixBusRows::buildAmountSlider (SettingRow& row)
{
    row.slider = std::make_unique<juce::Slider>();
    auto& amount = *row.slider;
    // Together with amountOffset this range fills exactly 0 to 255; widening it would store values
    // outside one byte.
    amount.setRange (-128.0, 127.0, 1.0);
    amount.setValue (0.0, juce::dontSendNotification);
    amount.setPopupMenuEnabled (true);
    amount.setColour (juce::Slider::backgroundColourId, greyColour700);
    amount.setColour (juce::Slider::textBoxTextColourId, greyColour200);
    amount.setColour (juce::Slider::textBoxBackgroundColourId, greyColour800);
    amount.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    amount.setColour (juce::Slider::trackColourId, themeColour600);
    amount.setColour (juce::Slider::thumbColourId, greyColour200);
    amount.setSliderStyle (juce::Slider::LinearHorizontal);
    // The true makes the text box read-only: it shows the amount, but a number cannot be typed
    // into it.
    amount.setTextBoxStyle (juce::Slider::TextBoxRight, true, 70, (int) busPartHeight);
    amount.setBounds (0, 0, (int) busPartWidth, (int) busPartHeight);
    // JUCE does not take ownership of a look-and-feel, so the row's object has to outlive the
    // slider.
    amount.setLookAndFeel (row.lookAndFeel.get());
    // Stored as amount + 128, once per drag, when the mouse is released.
    amount.onDragEnd = [&row] { writeModMatrixValue (row, row.modAmountEntry, (int) row.slider->getValue() + amountOffset); };
    row.addAndMakeVisible (amount);
    row.firstRowBox.items.add (busItem (amount, busPartWidth, { 0.0f, 0.0f, 4.0f, 0.0f }));
}

// Prefers the model's titles and uses the member's "enumeration" only when there are none; with
// neither, the list stays empty. Item ids start at 1 because JUCE keeps id 0 for "nothing
// selected".
std::unique_ptr<juce::ComboBox> ModMatrixBusRows::makeBusList (SettingRow& row, const juce::var& member,
                                                               const juce::StringArray& titles)
{
    auto list = std::make_unique<juce::ComboBox>();
    row.setStyleForComboBox (*list);
    // Works on a copy, so the fallback texts are not added to the caller's titles.
    juce::StringArray items = titles;
    if (items.isEmpty())
        if (const auto* enumeration = member["enumeration"].getArray())
            for (const auto& text : *enumeration)
                items.add (text.toString());
    // Empty texts are skipped but keep their position in the numbering.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].isNotEmpty())
            list->addItem (items[i], i + 1);
    list->setBounds (0, 0, (int) busListWidth, (int) busPartHeight);
    return list;
}

//==============================================================================
void ModMatrixBusRows::updateFromTable (SettingRow& row, juce::Array<juce::var>&)
{
    // With dontSendNotification the onChange callbacks stay silent. Otherwise each refresh would
    // write the value just read back to the device.
    row.comboBox->setSelectedItemIndex (row.readCsvEntryValue (row.modSourceEntry), juce::dontSendNotification);
    row.secondComboBox->setSelectedItemIndex (row.readCsvEntryValue (row.modDestinationEntry), juce::dontSendNotification);
    // Undoes the offset of the drag callback: a stored 100 shows as -28.
    row.slider->setValue (row.readCsvEntryValue (row.modAmountEntry) - amountOffset, juce::dontSendNotification);
}
