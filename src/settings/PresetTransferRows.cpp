/*
 * Builds two kinds of row with Import and Export buttons and starts the matching transfer when one
 * is clicked. Both buttons end in runTransfer, which looks up the core and its general controller
 * at click time, so a row holds no pointer to either. The patch row also has a scope list, whose
 * index is copied into the controller for the transfer to use.
 */
#include "settings/PresetTransferRows.h"

#include "core/CoreController.h"
#include "settings/GeneralController.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
/** Runs a transfer of the controller of the moment, unless the core refuses it in demo mode. */
void runTransfer (const juce::String& featureName, void (GeneralController::*transfer)())
{
    auto* core = CoreController::getInstanceIfExists();
    if (core == nullptr || core->rejectInDemo (featureName))
        return;
    // The controller can be absent while the core exists; the click then does nothing.
    if (auto* general = core->generalController.get())
        (general->*transfer)();
}

juce::TextButton* addTransferButton (SettingRow& row, const juce::String& text, std::function<void()> action)
{
    auto* button = new juce::TextButton();
    // The row owns the button from here on. It is also a listener, but this family does not
    // override buttonClicked, so the work is done by onClick alone.
    row.ownedComponents.add (button);
    button->setButtonText (text);
    button->setComponentID (text.toLowerCase());
    button->setSize (100, 30);
    button->addListener (&row);
    button->onClick = std::move (action);
    row.setStyleForButton (*button);
    row.addAndMakeVisible (button);
    return button;
}

std::unique_ptr<juce::TextButton> yf35Button (SettingRow& row, const juce::String& text, std::function<void()> action)
{
    auto button = std::make_unique<juce::TextButton>();
    row.addAndMakeVisible (*button);
    button->setBounds (0, 0, 95, 30);
    button->setButtonText (text);
    button->onClick = std::move (action);
    button->setColour (juce::TextButton::buttonColourId, themeColour600);
    button->setColour (juce::TextButton::textColourOnId, greyColour900);
    button->setColour (juce::TextButton::textColourOffId, greyColour900);
    row.mainBox.items.add (juce::FlexItem (*button).withMinWidth (95.0f).withMinHeight (30.0f)
                               .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, 10.0f)));
    // The caller must keep the returned button: the row's child list and the flex item refer to it
    // without owning it.
    return button;
}

juce::FlexItem placed (juce::Component& component, float leftMargin)
{
    // The minimum width is the component's current width, so its size must be set before this
    // call.
    return juce::FlexItem (component)
        .withMinWidth ((float) component.getWidth())
        .withMinHeight (30.0f)
        .withMargin (juce::FlexItem::Margin (0.0f, 0.0f, 0.0f, leftMargin));
}
} // namespace

void PresetTransferRows::importPresets() { runTransfer ("Preset import", &GeneralController::importPreset); }
void PresetTransferRows::exportPresets() { runTransfer ("Preset export", &GeneralController::exportPreset); }

void PresetTransferRows::buildFromDefinition (SettingRow& row)
{
    if (row.controlType == 50)
        buildPatchRow (row);
    else
        buildYf35Row (row);
}

void PresetTransferRows::buildPatchRow (SettingRow& row)
{
    // buildDefinitionRow has set the box to a wrapping column; this puts the title, buttons and
    // list side by side.
    row.mainBox.flexDirection = juce::FlexBox::Direction::row;
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::flexStart;
    row.setBounds (0, 0, row.rowWidth, 30);
    row.addTitleLabelToRow (row.definition.getProperty ("title", "Title").toString(), 249);

    auto* importButton = addTransferButton (row, "Import", importPresets);
    auto* exportButton = addTransferButton (row, "Export", exportPresets);

    row.comboBox = std::make_unique<juce::ComboBox>();
    auto& scope = *row.comboBox;
    scope.setSize (100, 30);
    row.setStyleForComboBox (scope);
    scope.addItemList (juce::StringArray::fromTokens ("Single,Bank,All", ",", ""), 1);
    // Selected silently, so building the row does not write presetTransferScope. Choosing "Bank"
    // later stores index 1.
    scope.setSelectedItemIndex (0, juce::dontSendNotification);
    row.addAndMakeVisible (scope);

    row.mainBox.items.add (placed (*importButton, 10.0f));
    row.mainBox.items.add (placed (*exportButton, 5.0f));
    row.mainBox.items.add (placed (scope, 5.0f));
    row.layOutMainBox();
}

void PresetTransferRows::buildYf35Row (SettingRow& row)
{
    // The direction stays the wrapping column set by buildDefinitionRow. In a row 30 high each
    // item of height 30 fills a column, so the items still stand side by side.
    row.mainBox.justifyContent = juce::FlexBox::JustifyContent::center;
    row.setBounds (row.getX(), row.getY(), row.rowWidth, 30);
    row.addTitleLabelToRow ("Current Patch", 249);
    row.firstButton = yf35Button (row, "Export", exportPresets);
    row.secondButton = yf35Button (row, "Import", importPresets);
    row.layOutMainBox();
}

void PresetTransferRows::comboBoxChanged (SettingRow& row, juce::ComboBox& box)
{
    if (row.controlType != 50 || &box != row.comboBox.get())
        return;
    if (auto* general = SettingRow::generalController())
        general->presetTransferScope = box.getSelectedItemIndex();
}
