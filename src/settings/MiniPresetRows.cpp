/*
 * Builds the preset rows and the factory-reset row and turns their clicks into calls on the
 * global-settings controller. build picks a layout by controlType and gives buttons and combo
 * boxes identifiers, which buttonClicked and comboBoxChanged later compare, so the strings on both
 * sides must stay equal. A pattern choice is only stored in the controller; a transfer starts with
 * a button. Transfers and uploads go through runGated, while actions that overwrite device data go
 * through ask, whose answer arrives after the click handler has returned.
 */
#include "settings/MiniPresetRows.h"

#include <functional>

#include <BinaryData.h>

#include "core/CoreController.h"
#include "core/DialogSink.h"
#include "settings/GeneralController.h"
#include "settings/SettingRow.h"
#include "widgets/ThemeColours.h"

using namespace Zandorvik;

namespace
{
constexpr int pelkMiniPresetType = 87;
constexpr int presetUploadWithRestoreType = 99;

using Operation = std::function<void (GeneralController&)>;

/** Runs the operation on the global-settings controller unless demo mode refuses the feature. */
void runGated (const juce::String& featureName, const Operation& operation)
{
    // The refusal comes before the controller lookup, so demo mode stops the operation even when a
    // controller exists. Without a controller the click does nothing.
    if (CoreController::getInstance()->rejectInDemo (featureName))
        return;
    if (auto* general = SettingRow::generalController())
        operation (*general);
}

/** A Yes/No question whose "Yes" runs the operation on the controller of the moment of the answer,
    and only while the connection the question was asked for lasts. */
void ask (const juce::String& text, Operation onYes)
{
    // The connection generation is read when the question is shown and captured by value. The
    // answer compares it with the generation of its own moment, so a "Yes" given after the
    // generation has changed is dropped and cannot act on another connection.
    auto* core = CoreController::getInstanceIfExists();
    const auto askedOn = core != nullptr ? core->connectionGeneration.load() : 0u;

    MessageBoxRequest request;
    request.icon = MessageBoxIconType::QuestionIcon;
    request.title = "Tips";
    request.text = text;
    request.buttons = { "Yes", "No" };
    // The callback outlives this function, so it owns its copy of the operation and holds no
    // pointer to the controller.
    request.onResult = [askedOn, onYes = std::move (onYes)] (int button)
    {
        auto* coreNow = CoreController::getInstanceIfExists();
        // Buttons are numbered in the order of request.buttons: "Yes" is 0, and any other result,
        // such as 1 for "No", ends here.
        if (button != 0 || coreNow == nullptr || coreNow->connectionGeneration.load() != askedOn)
            return;
        if (auto* general = SettingRow::generalController())
            onYes (*general);
    };
    DialogSink::get().show (std::move (request));
}

void onFactoryResetConfirmed (GeneralController& general)
{
    // The flag must be set before the call, so that restoreFactorySettings runs with it already
    // true.
    general.factoryResetConfirmed = true;
    general.restoreFactorySettings();
}

//==============================================================================
juce::TextButton* makeRowButton (SettingRow& row, const juce::String& text, const juce::String& identifier, int width)
{
    // Returned as a raw pointer that the caller must take over; the callers here hand it straight
    // to row.firstButton or row.secondButton. The identifier is what buttonClicked uses to tell
    // the buttons of one row apart.
    auto* button = new juce::TextButton (text);
    button->setColour (juce::TextButton::buttonColourId, themeColour600);
    button->setColour (juce::TextButton::textColourOffId, greyColour900);
    button->setColour (juce::TextButton::textColourOnId, greyColour900);
    button->setSize (width, 30);
    button->addListener (&row);
    button->setComponentID (identifier);
    return button;
}

// The parameters run left, right, top, bottom, but juce::FlexItem::Margin takes top, right,
// bottom, left, so the order changes on the way. Flex (0, 1) lets an item shrink but not grow to
// fill spare width.
juce::FlexItem item (juce::Component& component, float minWidth, float minHeight, float left, float right, float top,
                     float bottom)
{
    return juce::FlexItem (component).withMinWidth (minWidth).withMinHeight (minHeight).withFlex (0.0f, 1.0f)
        .withMargin (juce::FlexItem::Margin (top, right, bottom, left));
}

// The FlexItem refers to the given box and does not copy it, so the box must live as long as the
// layout. The callers pass boxes that belong to the row.
juce::FlexItem lineItem (juce::FlexBox& line, float minHeight, float top, float bottom)
{
    return juce::FlexItem (line).withMinWidth (800).withMinHeight (minHeight).withFlex (0.0f, 1.0f)
        .withMargin (juce::FlexItem::Margin (top, 0.0f, bottom, 0.0f));
}

void buildMiniPresetRow (SettingRow& row)
{
    const bool pelk = row.controlType == pelkMiniPresetType;
    const int buttonWidth = pelk ? 120 : 100;

    row.addTitleLabelToFirstRow (row.settingTitle(), 249);
    row.firstButton.reset (makeRowButton (row, pelk ? "Receive/Export" : "Export", "bt_export", buttonWidth));
    row.addComponentToFirstRow (*row.firstButton);
    row.addTitleLabelToFirstRow ("Pattern:", 100);
    row.comboBox.reset (row.generateComboBoxByStringArray ("export", row.options, 100));
    row.addComponentToFirstRow (row.wrapComboAsSegmentedIfShort (*row.comboBox));

    // The empty label is as wide as the title above it, which puts the second button directly
    // beneath the first.
    row.addTitleLabelToSecondRow ({}, 249);
    row.secondButton.reset (makeRowButton (row, pelk ? "Send/Import" : "Import", "bt_import", buttonWidth));
    row.addComponentToSecondRow (*row.secondButton);
    row.addTitleLabelToSecondRow ("Pattern:", 100);
    // The two combo boxes share the option list and differ by the names "export" and "import",
    // which comboBoxChanged tests.
    row.secondComboBox.reset (row.generateComboBoxByStringArray ("import", row.options, 100));
    row.addComponentToSecondRow (row.wrapComboAsSegmentedIfShort (*row.secondComboBox));

    row.mainBox.items.add (lineItem (row.firstRowBox, 30, 5, 0));
    row.mainBox.items.add (lineItem (row.secondRowBox, 30, 5, 0));
    // Two lines of 30 with a top margin of 5 each: 2 * (30 + 5) = 70.
    row.rowHeight = 70;
    row.setSize (800, row.rowHeight);
}

void addUploadButton (SettingRow& row, const juce::String& text, const juce::String& identifier, float minWidth,
                      float leftMargin)
{
    // The row's ownedComponents receives the button as soon as it is created; the layout item
    // added at the end only refers to it. The minimum width given to that item, not the size of
    // 100 set here, makes room for longer texts such as the 200 wide restore button.
    auto* button = new juce::TextButton (text);
    row.ownedComponents.add (button);
    row.setStyleForButton (*button);
    button->setSize (100, 30);
    button->setComponentID (identifier);
    button->addListener (&row);
    row.addAndMakeVisible (button);
    row.secondRowBox.items.add (item (*button, minWidth, 30, leftMargin, 0, 2, 2));
}

void buildPresetUploadRow (SettingRow& row)
{
    auto* caption = new juce::Label ({}, "Preset");
    row.ownedComponents.add (caption);
    caption->setSize (100, 100);
    caption->setColour (juce::Label::textColourId, greyColour200);
    caption->setFont (juce::Font (30.0f, juce::Font::bold));
    row.addAndMakeVisible (caption);
    row.firstRowBox.items.add (item (*caption, 100, 100, 50, 0, 2, 2));

    row.receiveCardIcon = std::make_unique<juce::ImageComponent>();
    // ImageCache keeps the decoded picture for a while, so building several such rows does not
    // decode the PNG each time.
    row.receiveCardIcon->setImage (juce::ImageCache::getFromMemory (BinaryData::presetUpload_png,
                                                                    BinaryData::presetUpload_pngSize));
    row.receiveCardIcon->setSize (100, 100);
    row.addAndMakeVisible (*row.receiveCardIcon);
    row.firstRowBox.items.add (item (*row.receiveCardIcon, 100, 100, 100, 0, 2, 4));
    row.mainBox.items.add (lineItem (row.firstRowBox, 100, 2, 2));

    addUploadButton (row, "Upload", "upload", 100, 50);
    // Type 99 differs from type 98 only by this second button on the same line.
    if (row.controlType == presetUploadWithRestoreType)
        addUploadButton (row, "Restore Factory Preset", "restore", 200, 20);
    row.mainBox.items.add (lineItem (row.secondRowBox, 30, 2, 4));

    row.rowHeight = 160;
    row.setSize (800, row.rowHeight);
}

void buildFactoryResetRow (SettingRow& row)
{
    row.addTitleLabelToRow ({}, 249);
    row.firstButton.reset (makeRowButton (row, "Factory reset", "bt_factory", 100));
    row.addComponentToMainRow (*row.firstButton);
    row.rowHeight = 35;
    row.layOutMainBox();
}

// Maps the two identifiers and the row type to one of four controller calls. For example,
// "bt_export" on a type 87 row gives requestPelkMiniPreset (true), and on a type 86 row
// requestMiniPreset (true). An unknown identifier does nothing.
void transferMiniPresets (bool pelk, const juce::String& identifier)
{
    runGated ("Preset import/export", [pelk, identifier] (GeneralController& general)
              {
                  // The pelk tests come first in each pair, so the plain branch after them is
                  // reached only for type 86.
                  if (identifier == "bt_export" && pelk)
                      general.requestPelkMiniPreset (true);
                  else if (identifier == "bt_export")
                      general.requestMiniPreset (true);
                  else if (identifier == "bt_import" && pelk)
                      general.importPelkMiniPreset();
                  else if (identifier == "bt_import")
                      general.importMiniPreset();
              });
}

void uploadPreset()
{
    runGated ("Preset upload", [] (GeneralController& general) { general.uploadPresetToMindlo(); });
}

/** Loading the factory mini presets overwrites the device's own, so it is asked first. */
void askFactoryMiniPreset (const juce::String& resourceName)
{
    // The resource name is captured by value because the row's property is not read again when the
    // answer arrives.
    ask ("Are you sure you want to load the factory mini presets?\nThe mini presets in the device will be overwritten.",
         [resourceName] (GeneralController& general) { general.factoryMiniPreset (resourceName); });
}
} // namespace

//==============================================================================
bool MiniPresetRows::build (SettingRow& row)
{
    // The last branch takes types 98 and 99 and also any type not named here, so a new type needs
    // its own branch before it.
    if (row.controlType == 86 || row.controlType == pelkMiniPresetType)
        buildMiniPresetRow (row);
    else if (row.controlType == 103)
        buildFactoryResetRow (row);
    else
        buildPresetUploadRow (row);
    return true;
}

void MiniPresetRows::comboBoxChanged (SettingRow&, juce::ComboBox& box)
{
    auto* general = SettingRow::generalController();
    // The index is -1 while nothing is selected; it is not stored, and the controller keeps its
    // earlier choice.
    const int index = box.getSelectedItemIndex();
    if (general == nullptr || index < 0)
        return;
    if (box.getComponentID() == "export")
        general->exportIndex = index;
    else if (box.getComponentID() == "import")
        general->importIndex = index;
}

void MiniPresetRows::buttonClicked (SettingRow& row, juce::Button& button)
{
    const auto identifier = button.getComponentID();
    // The row type is tested before the identifier, because an identifier has a meaning only
    // within its type.
    switch (row.controlType)
    {
        case 86:
        case pelkMiniPresetType:
            transferMiniPresets (row.controlType == pelkMiniPresetType, identifier);
            break;
        // Type 98 has a single button, so its identifier needs no test.
        case 98:
            uploadPreset();
            break;
        case presetUploadWithRestoreType:
            if (identifier == "upload")
                uploadPreset();
            else
                showAlertWindow();
            break;
        case 103:
            // The preset to load is named by the "filename" property of the row's setting, so this
            // code serves any resource the definition gives.
            if (identifier == "bt_factory")
                askFactoryMiniPreset (row.settingProperty ("filename").toString());
            break;
        default:
            break;
    }
}

void MiniPresetRows::showAlertWindow()
{
    // Demo mode is refused before the question, so the user is not asked to confirm something that
    // would then be turned down.
    if (CoreController::getInstance()->rejectInDemo ("Factory reset"))
        return;
    ask ("Are you sure you need to reset factory preset?\n Please cycle power after factory reset!", onFactoryResetConfirmed);
}
